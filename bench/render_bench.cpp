// The OpenGL renderer on the longest road (200 figures of 10 parts, 10 of them flying apart)
// in the default 540 x 960 window: whole frames (game step, 3D pass, canvases, swap) at each
// quality level. Needs a display; under `xvfb-run -s "-screen 0 1080x1920x24"` with
// LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software renderer. Skips without a display.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/render/gl/gl_render.h"
#include "engine/window/glfw_window.h"
#include "platform/render.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/road_builder.h"
#include "run/ox_game.h"
#include "support/temp_dir_bench.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void UseLongestRoad() {
  RoadBuilder& road = *Ox_Game::Instance()->m_roadBuilder;
  RoadSettings longest;
  longest.length = 200;
  road.m_settings = {longest};
  road.m_selectLevel = 0;
  ShapeMan& shapes = *ShapeMan::Instance();
  for (auto& shape : shapes.m_list)
    if (shape->GetComponent<Ox_Figure>()->m_numParts == 10) shapes.m_list = {shape};
}

// The road built afresh with its first ten figures broken and flying.
void RestartWithBrokenFigures(app::GameApp& game) {
  Ox_Game& run = *Ox_Game::Instance();
  run.Restart();
  game.Frame(kFrame);
  GameObject* core = run.m_roadBuilder->m_objCore.get();
  for (int i = 0; i < 10 && i < static_cast<int>(core->childCount()); ++i)
    core->child(i)->GetComponent<Ox_Figure>()->_TriggerEnter(nullptr, Vec3(0));
}

// Arg: the quality level (0 lowest).
void BM_WindowFrameOnFullRoad(benchmark::State& state) {
  std::string error;
  auto window = engine::GlfwWindow::Open({.vsync = false}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::GlRender render;
    if (!render.Init()) {
      state.SkipWithError("the renderer did not start");
      return;
    }
    ScopedService<engine::RenderBackend> installed(render);
    const ScreenInfo screen = window->screen();
    render.SetFramebufferSize(screen.width, screen.height);
    const int previousLevel = Quality::level();
    Quality::SetLevel(static_cast<int>(state.range(0)));

    BenchDir dir;
    app::Options options;
    options.headless = true;  // a simulated clock: every iteration steps the same 1/60 s
    options.dataDir = dir.path();
    options.seed = 3;
    options.seconds = 1e9f;
    app::GameApp game(options);
    if (!game.Start()) {
      state.SkipWithError(game.error().c_str());
      return;
    }
    game.services().device().config().screen = screen;
    game.Frame(kFrame);
    UseLongestRoad();
    int frames = 0;
    for (auto _ : state) {
      if (frames % 120 == 0) {
        state.PauseTiming();
        RestartWithBrokenFigures(game);
        state.ResumeTiming();
      }
      game.Frame(kFrame);
      window->SwapBuffers();
      glFinish();
      ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls_max"] = render.maxDrawCalls();
    state.counters["width"] = render.lastFrame().sceneWidth;
    state.counters["samples"] = render.lastFrame().samples;
    Quality::SetLevel(previousLevel);
  }
}
BENCHMARK(BM_WindowFrameOnFullRoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
