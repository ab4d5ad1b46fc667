// The windowed frame driver: one GameApp frame per displayed frame of a window with the GL
// renderer. The loop body is a per-frame callback (Tick): the desktop loops on it, a browser
// hands it to the page's animation callback.
#pragma once

#include "app/game_app.h"
#include "engine/render/gl/gl_render.h"
#include "engine/window/frame_window.h"

namespace app {

class WindowedLoop {
 public:
  /// All three must outlive the loop.
  WindowedLoop(GameApp& game, engine::FrameWindow& window, engine::GlRender& render);

  /// One displayed frame: events, the game's frame, the swap. False once the run is over.
  bool Tick();
  /// One "render" line in the trace: frames per second of the whole run and the draw calls.
  void TraceStats() const;
  /// Frames per second since the loop started.
  double framesPerSecond() const;

 private:
  GameApp& game_;
  engine::FrameWindow& window_;
  engine::GlRender& render_;
  double start_, last_;
  int frames_ = 0;
};

}  // namespace app
