#include "app/windowed_loop.h"

#include <string>

#include "app/frame_pacing.h"
#include "engine/input/input_feed.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace app {

namespace {
// A replay that lags (a slow machine, a high speed) catches up at most this many frames a
// tick; the rest of the lag is dropped.
constexpr int kMaxReplayFramesPerTick = 4 * ReplayPace::kMaxSpeed;
constexpr double kFastReplayTick = 0.03;
}  // namespace

WindowedLoop::WindowedLoop(GameApp& game, engine::FrameWindow& window, engine::GlRender& render,
                           bool fixedStep)
    : game_(game),
      window_(window),
      render_(render),
      fixedStep_(fixedStep),
      start_(window.time()),
      last_(start_),
      replaying_(game.nextReplayFrame().has_value()) {
  if (replaying_)
    engine::input::SetDeviceControls([this](Key key, bool down) {
      if (down) pace_.OnKey(key);
    });
}

WindowedLoop::~WindowedLoop() {
  if (replaying_) engine::input::SetDeviceControls({});
}

bool WindowedLoop::ReplayFrames(double seconds) {
  if (pace_.stopped()) return false;
  // A replay being verified runs as fast as it can, a picture a tick.
  const bool fast = game_.options().verify;
  const double tickEnd = window_.time() + kFastReplayTick;
  replayDue_ += pace_.Due(seconds);
  int stepped = 0;
  for (std::optional<float> next; (next = game_.nextReplayFrame()); ++stepped) {
    if (fast ? window_.time() >= tickEnd : replayDue_ < *next || stepped == kMaxReplayFramesPerTick)
      break;
    replayDue_ -= *next;
    game_.Frame(0, false);
  }
  if (fast || stepped == kMaxReplayFramesPerTick) replayDue_ = 0;
  // One picture of where the replay stands, paused or not.
  game_.Redraw();
  return game_.nextReplayFrame().has_value();
}

bool WindowedLoop::Tick() {
  const double begin = window_.time();
  window_.PollEvents();
  if (window_.shouldClose()) return false;
  // A minimised window has no pixels: the game keeps the size it had, and nothing is drawn.
  const ScreenInfo screen = window_.screen();
  render_.SetFramebufferSize(screen.width, screen.height);
  // A replay plays the window sizes of its run.
  if (screen.width > 0 && screen.height > 0 && !replaying_)
    game_.services().device().config().screen = screen;
  const double now = window_.time();
  const double seconds = now - last_;
  last_ = now;
  bool more = false;
  if (replaying_) {
    more = ReplayFrames(seconds);
  } else {
    // The first frame, and every frame of a run that records frames or a picture, steps
    // 1/60 s: those runs show the same game time at the same frame however fast the machine
    // draws.
    const int units = frames_ == 0 || fixedStep_ ? kHeadlessFrameUnits : quantizer_.Units(seconds);
    more = game_.Frame(static_cast<float>(units) / kFrameTimeUnits);
  }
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
