#include "app/game_app.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/files/data_dir.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_backend.h"
#include "platform/files.h"
#include "scene/default_scene.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 60.0f;
}  // namespace

GameApp::GameApp(const Options& options) : options_(options) {
  engine_ =
      std::make_unique<engine::Engine>(engine::EngineConfig{.seed = options.seed.value_or(1)});
  BuildDefaultScene();
}

GameApp::~GameApp() = default;

bool GameApp::ReachedEnd() const {
  if (options_.frames) return frames_ >= *options_.frames;
  const float seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
  return engine_->clock().realtime() + 1e-6 >= seconds;
}

bool GameApp::Frame(float realSeconds) {
  if (ReachedEnd()) return false;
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
