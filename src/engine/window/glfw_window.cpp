/*
 * Opens the desktop window through GLFW and turns its key, mouse and focus callbacks into
 * engine::input calls. Open starts the library, creates the window, makes its context current and
 * only then installs the callbacks, which find their GlfwWindow through the window's user pointer.
 * PollEvents lets GLFW run those callbacks, so input reaches the engine during that call. Cursor
 * positions go through ToScreenPoint first, so the engine sees framebuffer pixels with y pointing
 * up.
 */
#include "engine/window/glfw_window.h"

#include "engine/render/gl/gl_api.h"
// After the GL headers: GLFW must not pull in a GL header of its own.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/input_feed.h"
#include "platform/input.h"
#include "platform/log.h"

namespace engine {

namespace {

// The last message GLFW reported, for the caller of Open and the log.
std::string& LastGlfwError() {
  // GLFW's error callback carries no user data, so the text sits in a static that both the
  // callback and Open can reach.
  static std::string message;
  return message;
}

void OnGlfwError(int code, const char* description) {
  // Copied into a string because GLFW keeps the description valid only until the callback returns.
  LastGlfwError() = description ? description : "error " + std::to_string(code);
}

// Keys without a case give nullopt and the key callback drops them, so a newly used key needs a
// case here.
std::optional<Key> KeyFromGlfw(int key) {
  switch (key) {
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_F11:
      return Key::F11;
    case GLFW_KEY_W:
      return Key::W;
    case GLFW_KEY_A:
      return Key::A;
    case GLFW_KEY_S:
      return Key::S;
    case GLFW_KEY_D:
      return Key::D;
    case GLFW_KEY_Q:
      return Key::Q;
    case GLFW_KEY_E:
      return Key::E;
    case GLFW_KEY_R:
      return Key::R;
    case GLFW_KEY_C:
      return Key::C;
    case GLFW_KEY_F1:
      return Key::F1;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

// Valid only once InstallCallbacks has set the user pointer; before that it would dereference
// null.
GlfwWindow& Owner(GLFWwindow* window) {
  return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowConfig& config, std::string& error) {
  // Set before glfwInit, which GLFW permits, so that a failed start already leaves its reason for
  // the message below.
  glfwSetErrorCallback(OnGlfwError);
  LastGlfwError().clear();
  if (!glfwInit()) {
    error = "no display to open a window on (" + LastGlfwError() +
            "); run with --headless to play without one";
    return nullptr;
  }
  // Hints act on the next glfwCreateWindow and glfwInit resets them, so they belong between the
  // two. Version 3.3 core must agree with glslFlavour().
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
  // The picture is drawn off screen and copied in: the window needs no depth or samples.
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_SAMPLES, 0);

  // A portrait window taller than the screen is shrunk, keeping its proportions.
  int width = config.width, height = config.height;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    int x, y, areaWidth = 0, areaHeight = 0;
    float scaleX = 1, scaleY = 1;
    glfwGetMonitorWorkarea(monitor, &x, &y, &areaWidth, &areaHeight);
    glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
    // The content scale counts because GLFW_SCALE_TO_MONITOR can enlarge the window by it. A work
    // area 1080 high at scale 1.5 gives 1080 / (960 * 1.5) = 0.75, so 540 x 960 becomes 405 x 720.
    // An unknown height leaves the size alone.
    const float room = areaHeight > 0 ? static_cast<float>(areaHeight) /
                                            (static_cast<float>(height) * std::max(scaleY, 1.0f))
                                      : 1;
    if (room < 1) {
      width = std::max(1, static_cast<int>(static_cast<float>(width) * room));
      height = std::max(1, static_cast<int>(static_cast<float>(height) * room));
    }
  }
  GLFWwindow* window = glfwCreateWindow(width, height, config.title.c_str(), nullptr, nullptr);
  if (!window) {
    error = "cannot open an OpenGL 3.3 core window (" + LastGlfwError() +
            "); run with --headless to play without one";
    // No GlfwWindow exists yet whose destructor would shut GLFW down.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  // Acts on the current context, so it must follow glfwMakeContextCurrent.
  glfwSwapInterval(config.vsync ? 1 : 0);
  std::unique_ptr<GlfwWindow> owner(new GlfwWindow(window));
  owner->InstallCallbacks();
  return owner;
}

GlfwWindow::~GlfwWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void GlfwWindow::InstallCallbacks() {
  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
    // A held key thus reports a single press; what remains is a press or a release.
    if (action == GLFW_REPEAT) return;
    const std::optional<Key> k = KeyFromGlfw(key);
    if (!k) return;
    const bool down = action == GLFW_PRESS;
    input::KeyEvent(*k, down);
    if (!down) return;
    // Only raises the close flag that shouldClose() reads; the window lives on until its owner
    // destroys it.
    if (*k == Key::Escape) glfwSetWindowShouldClose(w, GLFW_TRUE);
    if (*k == Key::F11) Owner(w).ToggleFullscreen();
  });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x, y;
    glfwGetCursorPos(w, &x, &y);
    input::PointerEvent(Owner(w).ToScreenPoint(x, y), action == GLFW_PRESS);
  });
  glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
    GlfwWindow& self = Owner(w);
    const Vec2 point = self.ToScreenPoint(x, y);
    // The first position after opening or re-entry has no predecessor, so it sends no movement and
    // no jump.
    if (self.haveCursor_) input::MouseMoved(point - self.lastCursor_);
    self.lastCursor_ = point;
    self.haveCursor_ = true;
    input::PointerMoved(point);
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
    if (!focused) input::ReleaseHeld();
  });
  glfwSetCursorEnterCallback(window_, [](GLFWwindow* w, int entered) {
    // The next movement starts from wherever the cursor comes back in.
    if (!entered) Owner(w).haveCursor_ = false;
  });
}

Vec2 GlfwWindow::ToScreenPoint(double x, double y) const {
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  if (ww <= 0 || wh <= 0) return {0, 0};
  // With a 540 x 960 window on a 1080 x 1920 framebuffer both factors are 2, and (100, 50) becomes
  // (200, 1920 - 100) = (200, 1820).
  const double sx = static_cast<double>(fw) / ww, sy = static_cast<double>(fh) / wh;
  return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
}

void GlfwWindow::PollEvents() {
  glfwPollEvents();
}

bool GlfwWindow::shouldClose() const {
  return glfwWindowShouldClose(window_);
}

void GlfwWindow::SwapBuffers() {
  glfwSwapBuffers(window_);
}

void GlfwWindow::ToggleFullscreen() {
  if (fullscreen_) {
    glfwSetWindowMonitor(window_, nullptr, windowed_[0], windowed_[1], windowed_[2], windowed_[3],
                         0);
    fullscreen_ = false;
    return;
  }
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) {
    LogWarning("WINDOW", "no monitor to go full screen on");
    return;
  }
  // Saved before the switch, which overwrites both position and size.
  glfwGetWindowPos(window_, &windowed_[0], &windowed_[1]);
  glfwGetWindowSize(window_, &windowed_[2], &windowed_[3]);
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  fullscreen_ = true;
}

ScreenInfo GlfwWindow::screen() const {
  ScreenInfo info;
  glfwGetFramebufferSize(window_, &info.width, &info.height);
  float sx = 1, sy = 1;
  glfwGetWindowContentScale(window_, &sx, &sy);
  // Desktops count 96 dots per inch at a content scale of 1.
  info.dpi = 96.0f * sx;
  return info;
}

double GlfwWindow::time() const {
  return glfwGetTime();
}

gl::GlslFlavour GlfwWindow::glslFlavour() const {
  return gl::GlslFlavour::Core330;
}

}  // namespace engine
