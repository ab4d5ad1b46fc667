#include "app/game_app.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/files/data_dir_lock.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_backend.h"
#include "engine/trace/trace_file.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"
#include "run/ox_game.h"
#include "scene/default_scene.h"
#include "screens/ox_ui_proc.h"

#include <chrono>

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 60.0f;
// A screenshot without --frames or --seconds is taken once the scene has settled.
constexpr int kDefaultScreenshotFrames = 120;
// A script of timed input is a few lines; even a long recorded session stays far below this.
constexpr size_t kMaxScriptBytes = 4u << 20;

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameApp::GameApp(const Options& options)
    : options_(options), run_(engine::RunContextConfig{.dataDir = options.dataDir}) {}

GameApp::~GameApp() {
  if (engine_) TraceFinalState();
  // The scene's last hooks still reach the run's backends; the run itself ends last.
  engine_.reset();
  services_.reset();
}

bool GameApp::Start() {
  if (!options_.scriptFile.empty()) {
    Result<std::string> text = Files::ReadTextFile(options_.scriptFile, kMaxScriptBytes);
    if (!text) {
      error_ = "cannot read the script " + options_.scriptFile + ": " + text.error;
      return false;
    }
    auto commands = ParseScript(*text, options_.scriptFile);
    if (!commands) {
      error_ = commands.error;
      return false;
    }
    script_ = std::make_unique<ScriptPlayer>(std::move(*commands));
  }
  if (!options_.traceFile.empty() && !engine::OpenTrace(options_.traceFile)) {
    error_ = "cannot write the trace " + options_.traceFile;
    return false;
  }
  wallStart_ = WallSeconds();
  const std::filesystem::path dataDir = Files::DataDir();
  dataLock_ = std::make_unique<engine::DataDirLock>(dataDir);
  switch (dataLock_->state()) {
    case engine::DataDirLock::State::InUse:
      error_ = dataLock_->reason();
      return false;
    case engine::DataDirLock::State::Refused:
      error_ = dataLock_->reason() + "; the game plays only on a data folder it can lock, so " +
               "that no second game shares its progress";
      return false;
    default:
      break;
  }
  if (error_ = engine::PrefsStoreRefusal(dataDir); !error_.empty()) return false;
  engine::SetPrefsStore(engine::OpenPrefsStore(dataDir, dataLock_.get()));
  services_ =
      std::make_unique<RunServices>(RunServicesConfig{.headless = options_.headless,
                                                      .remoteSettings = options_.remoteSettings,
                                                      .ads = options_.ads,
                                                      .date = options_.date});
  engine_ =
      std::make_unique<engine::Engine>(engine::EngineConfig{.seed = options_.seed.value_or(1)});
  if (options_.level) Ox_Stats::Instance().SetLevel(*options_.level);
  // Every game starts at the chosen level, or the highest as a fresh launch does.
  Quality::SetLevel(options_.quality.value_or(Quality::levelCount() - 1));
  if (options_.autoplay)
    bot_ = std::make_unique<AutoplayBot>(options_.player, options_.seed.value_or(1));
  error_ = BuildDefaultScene();
  return error_.empty();
}

Json GameApp::State() const {
  Ox_Stats& stats = Ox_Stats::Instance();
  const Ox_Game* game = Ox_Game::Instance();
  return {{"level", stats.level()},
          {"scores", stats.scores()},
          {"best", stats.bestScores()},
          {"money", json_detail::NumberFromFloat(Ox_UIProc::Money)},
          {"skin", stats.skin()},
          {"killed", game ? game->m_numKilled : 0},
          {"bricks", game ? game->m_numBricks : 0},
          {"frames", frames_}};
}

void GameApp::TraceFinalState() {
  if (!Trace::enabled()) return;
  Json state = State();
  state["wall_seconds"] = WallSeconds() - wallStart_;
  Trace::Record("state", std::move(state));
}

bool GameApp::ReachedEnd() const {
  if (options_.untilFinish && Ox_Game::Instance() && Ox_Game::Instance()->m_finished) return true;
  if (options_.frames) return frames_ >= *options_.frames;
  if (!options_.seconds) {
    if (!options_.screenshotFile.empty()) return frames_ >= kDefaultScreenshotFrames;
    // A window stays open until the player closes it.
    if (!options_.headless) return false;
  }
  const float seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
  return engine_->clock().realtime() + 1e-6 >= seconds;
}

bool GameApp::Frame(float realSeconds) {
  if (ReachedEnd()) return false;
  services_->Poll();
  if (script_) script_->Feed(engine_->clock().frameTime());
  if (bot_) bot_->Think(engine_->clock().frameTime());
  engine_->Step(realSeconds);
  engine::RenderBackend& render = Service<engine::RenderBackend>::Get();
  render.RenderFrame();
  ++frames_;
  const bool last = ReachedEnd();
  if (last && !options_.screenshotFile.empty() && !render.SaveScreenshot(options_.screenshotFile))
    screenshotFailed_ = true;
  engine_->EndFrame();
  engine::input::EndFrame();
  return !last;
}

int GameApp::RunHeadless() {
  while (Frame(kHeadlessFrame)) {
  }
  return exitCode();
}

}  // namespace app
