// The desktop window: GLFW with an OpenGL 3.3 core context, and its input fed to the engine
// through engine::input, the path scripts and tests use too. The left mouse button (and a
// touch, which the desktop systems pass on as that button) and Space press the full-screen
// control; Esc closes the window; F11 toggles full screen. A press still held when the window
// loses focus is released.
#pragma once

#include <memory>
#include <string>

#include "engine/window/frame_window.h"
#include "platform/types.h"

struct GLFWwindow;

namespace engine {

struct WindowConfig {
  std::string title = "Ringfall";
  int width = 540, height = 960;  // portrait, in screen units; shrunk to fit a small screen
  bool vsync = true;
  bool visible = true;  // false: a hidden window, for benchmarks and tools
};

class GlfwWindow final : public FrameWindow {
 public:
  /// Opens the window with its context current on this thread. Null, with `error` naming the
  /// cause (no display, no OpenGL 3.3), when it cannot. One window per process.
  static std::unique_ptr<GlfwWindow> Open(const WindowConfig& config, std::string& error);
  /// Closes the window and shuts GLFW down; GL objects must be freed before.
  ~GlfwWindow() override;
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  void PollEvents() override;
  /// True once the player closed the window or pressed Esc.
  bool shouldClose() const override;
  /// Waits for the display when vsync is on.
  void SwapBuffers() override;
  /// Switches between the window and full screen on its monitor.
  void ToggleFullscreen();

  /// 0 x 0 while minimised.
  ScreenInfo screen() const override;
  /// From GLFW's monotonic timer.
  double time() const override;
  gl::GlslFlavour glslFlavour() const override;

 private:
  explicit GlfwWindow(GLFWwindow* window) : window_(window) {}
  void InstallCallbacks();
  /// A window point (screen units from the top left) in framebuffer pixels from the lower left.
  Vec2 ToScreenPoint(double x, double y) const;

  GLFWwindow* window_;
  bool fullscreen_ = false;
  int windowed_[4] = {0, 0, 0, 0};  // position and size to go back to from full screen
  bool haveCursor_ = false;
  Vec2 lastCursor_{0, 0};
};

}  // namespace engine
