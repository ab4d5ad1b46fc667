// What a frame driver needs of the window it draws into, whatever the platform made it with: a
// GLFW window on the desktop, the page's canvas in a browser.
#pragma once

#include "engine/render/gl/gl_program.h"
#include "platform/device.h"

namespace engine {

class FrameWindow {
 public:
  virtual ~FrameWindow() = default;

  /// Handles the events that came in: input, resizes, focus, close. Main thread, once a frame.
  virtual void PollEvents() = 0;
  /// True once the player closed the window.
  virtual bool shouldClose() const = 0;
  /// Shows the frame drawn into the back buffer.
  virtual void SwapBuffers() = 0;
  /// The framebuffer in pixels (0 x 0 while there is nothing to show) and its dots per inch.
  virtual ScreenInfo screen() const = 0;
  /// Seconds since the window opened, from a monotonic timer.
  virtual double time() const = 0;
  /// The shading language of the window's context, for the renderer.
  virtual gl::GlslFlavour glslFlavour() const = 0;
};

}  // namespace engine
