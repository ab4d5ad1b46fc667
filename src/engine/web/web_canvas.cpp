#include "engine/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/input/input_feed.h"
#include "platform/input.h"
#include "platform/log.h"

namespace engine {
namespace {

// The pointer is the `this` that InstallCallbacks registers, so the listeners must be gone before
// the canvas is.
WebCanvas& Owner(void* user) {
  return *static_cast<WebCanvas*>(user);
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* e, void* user) {
  if (e->button != 0) return EM_FALSE;
  WebCanvas& canvas = Owner(user);
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (down) canvas.Gesture();
  canvas.Press(e->targetX, e->targetY, down);
  return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  Owner(user).Move(e->targetX, e->targetY);
  return EM_TRUE;
}

// The first finger down presses; the others are ignored until it lifts. Handled here, the
// touch is kept from turning into mouse events or scrolling.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebCanvas& canvas = Owner(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list holds the fingers that merely rest on the screen too; only the changed ones belong
    // to this event.
    if (!t.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // This asks whether a finger is stored, not which one, so a finger with identifier 0 counts.
      // With finger 0 down, finger 1 is skipped here, and its lifting fails the comparison below.
      if (canvas.touch) continue;
      canvas.touch = t.identifier;
      canvas.Press(t.targetX, t.targetY, true);
    } else if (canvas.touch == t.identifier) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        canvas.Move(t.targetX, t.targetY);
        continue;
      }
      // Both a lifted and a cancelled touch end here, so a touch the browser takes away does not
      // stay pressed.
      canvas.touch.reset();
      canvas.Press(t.targetX, t.targetY, false);
    }
  }
  // A touch's end is the gesture that lets a page start its sound.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) canvas.Gesture();
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  // A held key repeats its keydown; dropping the repeats leaves one press and one release per key.
  if (e->repeat) return EM_TRUE;
  WebCanvas& canvas = Owner(user);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) canvas.Gesture();
  canvas.KeyChange(e->key, down);
  return EM_FALSE;  // the page keeps its own keys (reload, zoom)
}

// Once focus is gone, a key or button release may never reach the page, and the press would stay
// held.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  Owner(user).ReleaseHeldInput();
  return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The picture is drawn off screen and copied in: the canvas needs no depth or samples.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  // WebGL 2 has all the renderer draws with; asking for every extension only slows the start.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser cannot draw WebGL 2 on " + selector;
    return nullptr;
  }
  // Lets the page go on while the driver compiles the shaders (GlRender::StartInit).
  emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
  std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<int>(context)));
  canvas->start_ = emscripten_get_now();
  canvas->InstallCallbacks();
  canvas->PollEvents();
  return canvas;
}

// Removes every listener registered through the HTML5 API, not just this canvas's, which is one
// reason a page has a single canvas. They go first because they hold a raw pointer to this object.
WebCanvas::~WebCanvas() {
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(context_);
}

void WebCanvas::InstallCallbacks() {
  const char* target = selector_.c_str();
  emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouseButton);
  // A release over the canvas comes with its point there; one outside it still ends the press.
  emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouseButton);
  // The window listens in the bubbling phase, after the canvas's own listener. A release over the
  // canvas thus arrives twice, and Press ignores the second.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouseButton);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouseMove);
  emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
  // Keys and focus are watched on the window, because a canvas without keyboard focus gets no key
  // events.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

void WebCanvas::PollEvents() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  pixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = static_cast<int>(std::lround(cssWidth * pixelRatio_));
  const int height = static_cast<int>(std::lround(cssHeight * pixelRatio_));
  if (width == screen_.width && height == screen_.height) return;
  emscripten_set_canvas_element_size(selector_.c_str(), width, height);
  // Browsers count 96 CSS pixels per inch.
  screen_ = {width, height, static_cast<float>(96.0 * pixelRatio_), SafeArea()};
}

ScreenInsets WebCanvas::SafeArea() const {
  // The page pads an element by env(safe-area-inset-*): read again only when the canvas
  // changes size, as it does when the phone turns.
  const auto inset = [this](int side) {
    const double css = EM_ASM_DOUBLE(
        {
          const element = document.getElementById('safe-area');
          if (!element) return 0;
          const style = getComputedStyle(element);
          const side = $0 == 0   ? style.paddingLeft
                       : $0 == 1 ? style.paddingRight
                       : $0 == 2 ? style.paddingTop
                                 : style.paddingBottom;
          return parseFloat(side) || 0;
        },
        side);
    return static_cast<float>(css * pixelRatio_);
  };
  return {inset(0), inset(1), inset(2), inset(3)};
}

double WebCanvas::time() const {
  return (emscripten_get_now() - start_) / 1000.0;
}

// Flips the vertical axis: at ratio 3 and height 1920, the CSS point (100, 40) becomes (300,
// 1800).
Vec2 WebCanvas::ToScreenPoint(double cssX, double cssY) const {
  return {static_cast<float>(cssX * pixelRatio_),
          static_cast<float>(screen_.height - cssY * pixelRatio_)};
}

void WebCanvas::Press(double cssX, double cssY, bool down) {
  const Vec2 point = ToScreenPoint(cssX, cssY);
  if (down == Input::pointerHeld()) return;  // a second source while one already presses
  // The pointer moves first, because a touch presses at a new place with no movement before it.
  input::PointerMoved(point);
  input::PointerEvent(point, down);
}

void WebCanvas::Move(double cssX, double cssY) {
  const Vec2 point = ToScreenPoint(cssX, cssY);
  // The first point has no predecessor, so it yields a position but no relative movement.
  if (haveCursor_) input::MouseMoved(point - lastCursor_);
  lastCursor_ = point;
  haveCursor_ = true;
  input::PointerMoved(point);
}

void WebCanvas::KeyChange(const char* key, bool down) {
  const std::string_view name(key);
  const std::string_view named = name == " " ? "space" : name == "ArrowRight" ? "right" : name;
  if (const std::optional<::Key> k = input::KeyFromName(named)) input::KeyEvent(*k, down);
}

void WebCanvas::Gesture() {
  if (gestured_) return;
  // The first gesture is used up even when no callback is set, so OnFirstGesture has to be called
  // before it.
  gestured_ = true;
  if (onFirstGesture_) onFirstGesture_();
}

void WebCanvas::ReleaseHeldInput() {
  // Forgetting the finger makes its late lift match nothing and lets the next touch press again.
  touch.reset();
  input::ReleaseHeld();
}

}  // namespace engine
