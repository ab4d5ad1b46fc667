// The desktop program: headless, or a GLFW window with the GL renderer and OpenAL.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/windowed_loop.h"
#include "engine/audio/openal_audio.h"
#include "engine/window/glfw_window.h"
#include "platform/files.h"
#include "platform/service.h"

namespace {

// Plays the game in a window until it is closed or the run reaches its end (--frames,
// --seconds, --screenshot). Returns the exit code: 2 with a message naming --headless when
// no window can be opened or a content file is broken.
int RunWindowed(const app::Options& options) {
  std::string error;
  if (!options.screenshotFile.empty() && !Files::CanWrite(options.screenshotFile, error)) {
    std::fprintf(stderr, "ringfall: cannot write the screenshot %s: %s\n",
                 options.screenshotFile.c_str(), error.c_str());
    return 2;
  }
  engine::WindowConfig config;
  if (options.window) std::tie(config.width, config.height) = *options.window;
  std::unique_ptr<engine::GlfwWindow> window = engine::GlfwWindow::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  engine::GlRender render;
  render.CheckErrorsEveryFrame(options.glCheck);
  if (!render.Init(window->glslFlavour())) {
    std::fputs(
        "ringfall: the renderer cannot start on this OpenGL driver; run with --headless "
        "to play without a window\n",
        stderr);
    return 2;
  }
  // The device outlives the game; without one the game plays silently (one log line).
  std::unique_ptr<engine::AudioBackend> audio = engine::OpenAudioDevice();
  app::GameApp game(options);
  // Installed in the game's run before its start, which sets the renderer's quality level.
  ScopedService<engine::RenderBackend> renderService(render);
  if (!game.Start()) {
    std::fprintf(stderr, "ringfall: %s\n", game.error().c_str());
    return 2;
  }
  // Installed over the run's silent recorder, which Start put in place.
  ScopedService<engine::AudioBackend> audioService(*audio);
  app::WindowedLoop loop(game, *window, render,
                         options.frames.has_value() || !options.screenshotFile.empty());
  while (loop.Tick()) {
    if (const double wait = loop.PaceWait(); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  loop.TraceStats();
  return game.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringfall: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Help(), stdout);
    return 0;
  }
  if (!parsed.options.headless) return RunWindowed(parsed.options);
  app::GameApp game(parsed.options);
  if (!game.Start()) {
    std::fprintf(stderr, "ringfall: %s\n", game.error().c_str());
    return 2;
  }
  return game.RunHeadless();
}
