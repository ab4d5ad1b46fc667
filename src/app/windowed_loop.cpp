#include "app/windowed_loop.h"

#include <string>

#include "app/frame_pacing.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace app {

namespace {
// The first frame's step, and every step of a run that records frames or a picture: those
// runs show the same game time at the same frame, however fast the machine draws.
constexpr double kFixedStep = 1.0 / 60.0;
}  // namespace

WindowedLoop::WindowedLoop(GameApp& game, engine::FrameWindow& window, engine::GlRender& render,
                           bool fixedStep)
    : game_(game),
      window_(window),
      render_(render),
      fixedStep_(fixedStep),
      start_(window.time()),
      last_(start_) {}

bool WindowedLoop::Tick() {
  const double begin = window_.time();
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
  busy_ = window_.time() - begin;
  busyTotal_ += busy_;
  return more;
}

double WindowedLoop::PaceWait() const {
  return app::PaceWait(busy_, Time::targetFrameRate());
}

double WindowedLoop::framesPerSecond() const {
  const double seconds = window_.time() - start_;
  return seconds > 0 ? frames_ / seconds : 0.0;
}

void WindowedLoop::TraceStats() const {
  const engine::GlFrameStats& last = render_.lastFrame();
  Trace::Record("render", {{"frames", frames_},
                           {"seconds", window_.time() - start_},
                           {"fps", framesPerSecond()},
                           {"draw_calls_max", render_.maxDrawCalls()},
                           {"draw_calls_last", last.drawCalls},
                           {"instances_last", last.meshInstances},
                           {"width", last.sceneWidth},
                           {"height", last.sceneHeight},
                           {"samples", last.samples},
                           {"gl_error_checks", render_.errorChecks()},
                           {"quality", std::string(Quality::levelName(Quality::level()))}});
}

}  // namespace app
