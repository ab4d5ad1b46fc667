// The road at its largest: building it, a frame of play on it, its memory, and the bot's level 1.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/road_builder.h"
#include "run/ox_game.h"
#include "support/frame_spread.h"
#include "support/longest_road.h"
#include "support/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPhysicsStep = 0.02f;

std::unique_ptr<app::GameApp> StartGame(const TempDir& dir, bool autoplay = false) {
  app::Options options;
  options.headless = true;
  options.dataDir = dir.path().string();
  options.seed = 3;
  options.seconds = 1e9f;
  options.autoplay = autoplay;
  auto game = std::make_unique<app::GameApp>(options);
  if (!game->Start()) return nullptr;
  game->Frame(kFrame);
  return game;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The build includes the frame after it, whose physics step registers the 300 active parts.
void BM_BuildLongestRoadAndClearThePrevious(benchmark::State& state) {
  TempDir dir;
  auto game = StartGame(dir);
  UseLongestRoad();
  Ox_Game& run = *Ox_Game::Instance();
  std::vector<double> samples;
  for (auto _ : state) {
    TimeFrame(samples, [&] {
      run.Restart();              // clears the previous road and builds the next
      game->Frame(kPhysicsStep);  // one physics step; the old road goes at the end of the frame
    });
  }
  ReportSpread(state, samples);
  state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_BuildLongestRoadAndClearThePrevious)->Unit(benchmark::kMillisecond);

// 30 active figures, 100 parts flying (10 broken figures), the ball bouncing.
void BM_FrameOnFullRoad(benchmark::State& state) {
  TempDir dir;
  auto game = StartGame(dir);
  UseLongestRoad();
  int frames = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    if (frames % 120 == 0) {  // the flying parts live 3 s: rebuild within 2 s
      state.PauseTiming();
      RestartWithBrokenFigures(*game, kFrame);
      state.ResumeTiming();
    }
    TimeFrame(samples, [&] { game->Frame(kFrame); });
    ++frames;
  }
  ReportSpread(state, samples);
}
BENCHMARK(BM_FrameOnFullRoad)->Unit(benchmark::kMicrosecond);

void BM_BotPlaysLevelOne(benchmark::State& state) {
  for (auto _ : state) {
    TempDir dir;
    auto game = StartGame(dir, true);
    int frames = 0;
    while (!Ox_Game::Instance()->m_finished && frames < 60 * 60) {
      game->Frame(kFrame);
      ++frames;
    }
    if (!Ox_Game::Instance()->m_finished) state.SkipWithError("the bot did not finish level 1");
  }
}
BENCHMARK(BM_BotPlaysLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
