// The browser's window: the page's canvas with a WebGL 2 context, and its input fed to the
// engine through engine::input, the path the desktop window and scripts use too. A touch (the
// first finger), the mouse's main button and Space press the full-screen control; a press still
// held when the page loses focus is released. The canvas fills its CSS box at the device's
// pixel ratio, and the safe-area insets of a notched phone come with the screen's size.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/window/frame_window.h"
#include "platform/types.h"

namespace engine {

class WebCanvas final : public FrameWindow {
 public:
  /// Makes a WebGL 2 context on the canvas `selector` ("#canvas") current. Null, with `error`
  /// naming the cause, when the browser has no WebGL 2. One canvas per page.
  static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Called once, inside the first touch, click or key press: browsers start sound only from
  /// such a gesture.
  void OnFirstGesture(std::function<void()> callback) { onFirstGesture_ = std::move(callback); }

  /// Follows the canvas's size; the input came in through the page's event callbacks already.
  void PollEvents() override;
  /// A page is never closed from inside.
  bool shouldClose() const override { return false; }
  /// The browser shows the frame when the animation callback returns.
  void SwapBuffers() override {}
  ScreenInfo screen() const override { return screen_; }
  /// From the page's monotonic timer.
  double time() const override;
  gl::GlslFlavour glslFlavour() const override { return gl::GlslFlavour::Es300; }

  // The page's event callbacks reach these; not for other callers.
  void Press(double cssX, double cssY, bool down);
  void Move(double cssX, double cssY);
  void KeyChange(const char* key, bool down);
  void Gesture();
  void ReleaseHeldInput();
  std::optional<long> touch;  // the finger that presses, while it is down

 private:
  WebCanvas(std::string selector, int context)
      : selector_(std::move(selector)), context_(context) {}
  void InstallCallbacks();
  /// A point of the canvas (CSS pixels from the top left) in framebuffer pixels from the lower
  /// left.
  Vec2 ToScreenPoint(double cssX, double cssY) const;
  /// The page's safe-area insets in framebuffer pixels.
  ScreenInsets SafeArea() const;

  std::string selector_;
  int context_;
  ScreenInfo screen_;
  double pixelRatio_ = 1;
  double start_ = 0;
  bool gestured_ = false;
  bool haveCursor_ = false;
  Vec2 lastCursor_{0, 0};
  std::function<void()> onFirstGesture_;
};

}  // namespace engine
