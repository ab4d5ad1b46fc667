// The default game scene, headless, with a fresh temporary data directory and a fixed seed,
// stepped at the headless frame rate through the same per-frame path as a real run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/ui/ui_input.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/road_builder.h"
#include "run/fire_ball_proc.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_ui_proc.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  /// Every game starts on this day, so no test meets a midnight by chance.
  static constexpr LocalDateTime kDate{2026, 3, 10, 10, 0};

  /// The options of a test game: headless, on the fixture's data directory, with a fixed seed
  /// and day; `level` is stored before the scene starts, as --level does.
  app::Options GameOptions(int level = 1, int seed = 7) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir_.path().string();
    options.seed = seed;
    options.level = level;
    options.seconds = 1e9f;
    options.date = kDate;
    return options;
  }
  void StartGame(int level = 1, int seed = 7) {
    auto options = GameOptions(level, seed);
    Configure(options);
    StartWith(options);
  }
  /// Starts a game with `options`, ending the one before.
  void StartWith(const app::Options& options) {
    game_.reset();
    game_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(game_->Start()) << game_->error();
    // Two frames: the first runs every first-frame step, the second a physics step, as always
    // passes before the first contact in play.
    StepFrames(2);
    // A player presses once the loading cover has gone; until then it takes every press.
    if (liftLoadingCover_) Ox_UIProc::Instance()->m_mainMenu->Loading->SetActive(false);
  }
  void TearDown() override { game_.reset(); }
  /// Further options of the run, before it starts.
  virtual void Configure(app::Options&) {}

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
  /// Steps until `done` holds or `seconds` have passed; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      StepFrames(1);
    }
    return done();
  }
  /// The full-screen press, as Space or a tap on the play area gives it.
  void Press() { engine::ui::PressFullScreen(true); }
  void Release() { engine::ui::PressFullScreen(false); }

  Ox_Game& game() { return *Ox_Game::Instance(); }
  Ox_BallMover& mover() { return *game().m_ballMover; }
  Ox_Ball& ball() { return *game().m_ball; }
  FireBallProc& fire() { return *game().m_fire; }
  RoadBuilder& road() { return *game().m_roadBuilder; }
  Ox_Stats& stats() { return Ox_Stats::Instance(); }
  app::RunServices& services() { return game_->services(); }

  /// Rebuilds the current level as a road of `length` figures without a wall, then lets the old
  /// road go at the end of a frame.
  void BuildOpenRoad(int length) {
    road().m_settings = {RoadSettings{.length = length, .startEmpty = length, .fillMain = 0}};
    road().m_selectLevel = 0;
    game().Restart();
    StepFrames(1);
  }
  /// Figure `index` of the current road, from the top; null when there is none.
  Ox_Figure* Figure(int index) {
    GameObject* core = road().m_objCore.get();
    for (size_t i = 0; i < core->childCount(); ++i) {
      auto* figure = core->child(i)->GetComponent<Ox_Figure>();
      if (figure && figure->roadIndex == index && !core->child(i)->isDestroyPending())
        return figure;
    }
    return nullptr;
  }
  /// Turns every part of figure `index` into a wall, so that any press onto it meets one.
  void WallUp(int index) {
    Ox_Figure* figure = Figure(index);
    ASSERT_NE(figure, nullptr) << "no figure " << index;
    const Color wall = Ox_SkinMan::Instance()->GetSkin(stats().level()).colWall;
    for (const Ref<Ox_FigurePart>& part : figure->parts()) part->SetWall(wall);
  }
  /// The sounds played so far with this clip, oldest first.
  std::vector<engine::NullAudio::PlayRecord> Plays(const std::string& clip) {
    std::vector<engine::NullAudio::PlayRecord> out;
    for (const auto& p : services().audio().plays())
      if (p.clip == clip) out.push_back(p);
    return out;
  }
  /// The analytics events written so far with this name, oldest first.
  std::vector<Json> Events(const std::string& name) {
    std::vector<Json> out;
    Result<std::string> text = Files::ReadTextFile(Files::DataDir() / "analytics.jsonl");
    if (!text) return out;
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      Result<Json> line = ParseJson(text->substr(start, end - start), "analytics.jsonl");
      if (line && (*line)["name"] == name) out.push_back(*line);
      start = end + 1;
    }
    return out;
  }

  TempDir dataDir_;
  std::unique_ptr<app::GameApp> game_;
  bool liftLoadingCover_ = true;  // false: the game starts under its cover, as it does for a player
};

/// The game on the tests' own content (tests/scenario/content/), for tests whose timings follow
/// the ball's speed or the shapes: tuning data/ must not move them.
class OwnContentGameFixture : public GameFixture {
  TempDir contentDir_;
  ScenarioContent content_{contentDir_.path()};
};
