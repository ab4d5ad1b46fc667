#include "app/windowed_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/frame_pacing.h"
#include "app/game_app.h"
#include "engine/audio/openal_audio.h"
#include "engine/render/gl/gl_render.h"
#include "engine/window/glfw_window.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace app {

namespace {

// Whether `path` can take the picture, found out before the run rather than after it. A file
// that is not there yet is made and removed again.
bool CanWrite(const std::string& path, std::string& error) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  std::ofstream file(path, std::ios::app);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  file.close();
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// The first frame's step, and every step of a run that records frames or a picture: those
// runs show the same game time at the same frame, however fast the machine draws.
constexpr double kFixedStep = 1.0 / 60.0;

class WindowedLoop {
 public:
  WindowedLoop(GameApp& game, engine::GlfwWindow& window, engine::GlRender& render, bool fixedStep)
      : game_(game),
        window_(window),
        render_(render),
        fixedStep_(fixedStep),
        start_(window.time()),
        last_(start_) {}

  /// One displayed frame: events, the game's frame, the swap. False once the run is over.
  bool Tick() {
    window_.PollEvents();
    if (window_.shouldClose()) return false;
    // A minimised window has no pixels: the game keeps the size it had, and nothing is drawn.
    const ScreenInfo screen = window_.screen();
    render_.SetFramebufferSize(screen.width, screen.height);
    if (screen.width > 0 && screen.height > 0) game_.services().device().config().screen = screen;
    const double now = window_.time();
    const double step = frames_ == 0 || fixedStep_ ? kFixedStep : now - last_;
    last_ = now;
    const bool more = game_.Frame(static_cast<float>(step));
    window_.SwapBuffers();
    ++frames_;
    const double wait = PaceWait(window_.time() - now, Time::targetFrameRate());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    return more;
  }

  /// One "render" line in the trace: frames per second of the whole run and the draw calls.
  void TraceStats() const {
    const double seconds = window_.time() - start_;
    const engine::GlFrameStats& last = render_.lastFrame();
    Trace::Record("render", {{"frames", frames_},
                             {"seconds", seconds},
                             {"fps", seconds > 0 ? frames_ / seconds : 0.0},
                             {"draw_calls_max", render_.maxDrawCalls()},
                             {"draw_calls_last", last.drawCalls},
                             {"instances_last", last.meshInstances},
                             {"width", last.sceneWidth},
                             {"height", last.sceneHeight},
                             {"samples", last.samples},
                             {"quality", std::string(Quality::levelName(Quality::level()))}});
  }

 private:
  GameApp& game_;
  engine::GlfwWindow& window_;
  engine::GlRender& render_;
  bool fixedStep_;
  double start_, last_;
  int frames_ = 0;
};

}  // namespace

int RunWindowed(const Options& options) {
  std::string error;
  if (!options.screenshotFile.empty() && !CanWrite(options.screenshotFile, error)) {
    std::fprintf(stderr, "ringfall: cannot write the screenshot %s: %s\n",
                 options.screenshotFile.c_str(), error.c_str());
    return 2;
  }
  std::unique_ptr<engine::GlfwWindow> window = engine::GlfwWindow::Open({}, error);
  if (!window) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  engine::GlRender render;
  if (!render.Init(window->glslFlavour())) {
    std::fputs(
        "ringfall: the renderer cannot start on this OpenGL driver; run with --headless "
        "to play without a window\n",
        stderr);
    return 2;
  }
  ScopedService<engine::RenderBackend> renderService(render);
  // The device outlives the game; without one the game plays silently (one log line).
  std::unique_ptr<engine::AudioBackend> audio = engine::OpenAudioDevice();
  GameApp game(options);
  if (!game.Start()) {
    std::fprintf(stderr, "ringfall: %s\n", game.error().c_str());
    return 2;
  }
  // Installed over the run's silent recorder, which Start put in place.
  ScopedService<engine::AudioBackend> audioService(*audio);
  WindowedLoop loop(game, *window, render,
                    options.frames.has_value() || !options.screenshotFile.empty());
  while (loop.Tick()) {
  }
  loop.TraceStats();
  return game.exitCode();
}

}  // namespace app
