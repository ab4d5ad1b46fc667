// The OpenGL renderer on the longest road (200 figures of 10 parts, 10 of them flying apart)
// in the default 540 x 960 window: whole frames (game step, 3D pass, canvases, swap) at each
// quality level. Needs a display; under `xvfb-run -s "-screen 0 1080x1920x24"` with
// LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software renderer. Skips without a display.
#include <benchmark/benchmark.h>

#include "engine/render/gl/gl_api.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/render/gl/gl_render.h"
#include "engine/window/glfw_window.h"
#include "platform/render.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/road_builder.h"
#include "run/ox_game.h"
#include "support/frame_spread.h"
#include "support/longest_road.h"
#include "support/temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One window for every run: opening and closing displays many times in one process is not
// what the game does, and some X servers refuse the later ones.
engine::GlfwWindow* Window(std::string& error) {
  static std::string openError;
  static const std::unique_ptr<engine::GlfwWindow> window =
      engine::GlfwWindow::Open({.vsync = false}, openError);
  error = openError;
  return window.get();
}

// Arg: the quality level (0 lowest).
void BM_WindowFrameOnFullRoad(benchmark::State& state) {
  std::string error;
  engine::GlfwWindow* window = Window(error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::GlRender render;
    if (!render.Init(window->glslFlavour())) {
      state.SkipWithError("the renderer did not start");
      return;
    }
    const ScreenInfo screen = window->screen();
    render.SetFramebufferSize(screen.width, screen.height);

    TempDir dir;
    app::Options options;
    options.headless = true;  // a simulated clock: every iteration steps the same 1/60 s
    options.dataDir = dir.path().string();
    options.seed = 3;
    options.seconds = 1e9f;
    options.quality = static_cast<int>(state.range(0));
    app::GameApp game(options);
    // Installed in the game's own run, before the start that sets the quality level.
    ScopedService<engine::RenderBackend> installed(render);
    if (!game.Start()) {
      state.SkipWithError(game.error().c_str());
      return;
    }
    game.services().device().config().screen = screen;
    game.Frame(kFrame);
    UseLongestRoad();
    int frames = 0;
    std::vector<double> samples;
    for (auto _ : state) {
      if (frames % 120 == 0) {
        state.PauseTiming();
        RestartWithBrokenFigures(game, kFrame);
        state.ResumeTiming();
      }
      TimeFrame(samples, [&] {
        game.Frame(kFrame);
        window->SwapBuffers();
        glFinish();
      });
      ++frames;
    }
    ReportSpread(state, samples);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls_max"] = render.maxDrawCalls();
    state.counters["width"] = render.lastFrame().sceneWidth;
    state.counters["samples"] = render.lastFrame().samples;
  }
}
BENCHMARK(BM_WindowFrameOnFullRoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
