// The windowed frame driver: one GameApp frame per displayed frame of a window with the GL
// renderer. The loop body is a per-frame callback (Tick): the desktop loops on it, a browser
// hands it to the page's animation callback.
#pragma once

#include "app/frame_pacing.h"
#include "app/game_app.h"
#include "engine/render/gl/gl_render.h"
#include "engine/window/frame_window.h"

namespace app {

class WindowedLoop {
 public:
  /// All three must outlive the loop. `fixedStep`: every frame steps 1/60 s, so a run that
  /// records frames or a picture shows the same game time at the same frame on any machine.
  /// While the game plays a replay back, the window's keys steer the playback instead (Space
  /// pauses, Right doubles the speed up to 8 times, Esc ends it) and nothing else of the
  /// window reaches the game.
  WindowedLoop(GameApp& game, engine::FrameWindow& window, engine::GlRender& render,
               bool fixedStep);
  ~WindowedLoop();

  /// One displayed frame: events, the game's frame, the swap. False once the run is over.
  bool Tick();
  /// Seconds to wait after Tick so that frames come at the game's target rate where the swap
  /// did not wait for the display. A browser's animation callback paces itself.
  double PaceWait() const;
  /// One "render" line in the trace: frames per second of the whole run and the draw calls.
  void TraceStats() const;
  /// Frames per second since the loop started.
  double framesPerSecond() const;
  /// Frames so far, and the seconds all their Ticks took: what a frame costs the page.
  int frames() const { return frames_; }
  double busySeconds() const { return busyTotal_; }

 private:
  /// Steps the replay as far as the clock and the chosen speed have come. False at its end.
  bool ReplayFrames(double seconds);

  GameApp& game_;
  engine::FrameWindow& window_;
  engine::GlRender& render_;
  bool fixedStep_;
  double start_, last_;
  double busy_ = 0;  // seconds the last Tick took
  double busyTotal_ = 0;
  int frames_ = 0;
  FrameTimeQuantizer quantizer_;
  bool replaying_ = false;
  ReplayPace pace_;
  double replayDue_ = 0;  // seconds of replay the clock has made due, not yet stepped
};

}  // namespace app
