#include "app/game_app.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/files/data_dir.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_backend.h"
#include "engine/trace/trace_file.h"
#include "platform/files.h"
#include "scene/default_scene.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 60.0f;
}  // namespace

GameApp::GameApp(const Options& options) : options_(options) {}

GameApp::~GameApp() {
  engine_.reset();
  engine::input::Reset();
  engine::CloseTrace();
  // Closing the store saves what is left while logging still works.
  engine::SetPrefsStore(nullptr);
}

bool GameApp::Start() {
  if (!options_.scriptFile.empty()) {
    Result<std::string> text = Files::ReadTextFile(options_.scriptFile);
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
  if (!options_.dataDir.empty()) engine::SetDataDir(options_.dataDir);
  engine::SetPrefsStore(engine::OpenPrefsStore(Files::DataDir()));
  engine_ =
      std::make_unique<engine::Engine>(engine::EngineConfig{.seed = options_.seed.value_or(1)});
  BuildDefaultScene();
  return true;
}

bool GameApp::ReachedEnd() const {
  if (options_.frames) return frames_ >= *options_.frames;
  const float seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
  return engine_->clock().realtime() + 1e-6 >= seconds;
}

bool GameApp::Frame(float realSeconds) {
  if (ReachedEnd()) return false;
  if (script_) script_->Feed(engine_->clock().frameTime());
  engine_->Step(realSeconds);
  Service<engine::RenderBackend>::Get().RenderFrame();
  engine_->EndFrame();
  engine::input::EndFrame();
  ++frames_;
  return !ReachedEnd();
}

int GameApp::RunHeadless() {
  while (Frame(kHeadlessFrame)) {
  }
  return 0;
}

}  // namespace app
