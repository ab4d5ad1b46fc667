/*
 * Connects the widgets to the running engine: canvases register with the current scene while
 * enabled and convert device pixels to canvas units, rectangles come from the layout frames, and
 * clicks and presses go out to the input tap and then to the widget's action. All the unit
 * conversions share scaleFactor, which is worked out anew from the device's screen on each call.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scene_core.h"
#include "engine/ui/ui_layout.h"
#include "platform/device.h"
#include "platform/ui.h"

void Canvas::OnEnable() {
  engine::Engine::Current()->scene().Track(KindOf<Canvas>(), this);
}

void Canvas::OnDisable() {
  engine::Engine::Current()->scene().Untrack(KindOf<Canvas>(), this);
}

// Pixels per canvas unit, measured on the screen inside the safe area. Unusable sizes give 1, so
// callers can divide by the result.
float Canvas::scaleFactor() const {
  const ScreenInfo screen = Service<Device>::Get().screen();
  if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1;
  const float width =
      static_cast<float>(screen.width) - screen.safeArea.left - screen.safeArea.right;
  const float height =
      static_cast<float>(screen.height) - screen.safeArea.top - screen.safeArea.bottom;
  if (width <= 0 || height <= 0) return 1;
  // The smaller ratio lets the whole reference area fit: ratios 2 and 1.5 give 1.5.
  if (screenMatch == ScreenMatch::Expand)
    return std::min(width / referenceResolution.x, height / referenceResolution.y);
  const float logWidth = std::log2(width / referenceResolution.x);
  const float logHeight = std::log2(height / referenceResolution.y);
  // Blending logarithms treats doubling and halving evenly: ratios 4 and 1 at a match of 0.5 give
  // 2, not 2.5.
  return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 Canvas::size() const {
  const ScreenInfo screen = Service<Device>::Get().screen();
  // The full screen, unsafe edges included; safeInsets tells how much of it to avoid.
  return Vec2(screen.width, screen.height) / scaleFactor();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
  return screenPoint / scaleFactor();
}

ScreenInsets Canvas::safeInsets() const {
  const ScreenInsets px = Service<Device>::Get().screen().safeArea;
  const float k = scaleFactor();
  return {px.left / k, px.right / k, px.top / k, px.bottom / k};
}

Rect RectTransform::canvasRect() const {
  auto frame = engine::ui::FrameOf(*gameObject());
  return frame ? frame->canvasRect() : Rect{};
}

namespace {

// The span the anchors give along one axis, from the parent's rectangle (0 without a canvas).
Vec2 AnchorSpan(const RectTransform& rt) {
  const GameObject* parent = rt.gameObject()->parent();
  auto frame = parent ? engine::ui::FrameOf(*parent) : std::nullopt;
  if (!frame) return {0, 0};
  return Vec2(frame->local.width, frame->local.height) * (rt.anchorMax - rt.anchorMin);
}

}  // namespace

void RectTransform::SetHeight(float height) {
  // Height 80 over an anchor span of 100 stores -20. The span is read now, so with separated
  // anchors a later parent resize changes the height.
  sizeDelta.y = height - AnchorSpan(*this).y;
}

void RectTransform::SetWidth(float width) {
  sizeDelta.x = width - AnchorSpan(*this).x;
}

void Image::SetFillAmount(float amount) {
  // NaN would pass through clamp unchanged, so it is caught first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Selectable::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (const engine::input::InputTap& tap = engine::input::CurrentTap(); tap.click)
    tap.click(handler, argument);
  OnClick();
  // A missing argument reaches the action as 0, while the tap above gets it as it is.
  if (action) action(argument.value_or(0));
  return true;
}

// Runs no action; only the state and the graphic change.
void Toggle::SetOn(bool on) {
  isOn_ = on;
  if (onGraphic) onGraphic->SetActive(on);
}

bool PressControl::SetPressed(bool down) {
  if (down == pressed_.value) return false;
  // Only a press needs an active control: a release still gets through after it is disabled, so it
  // cannot stay held.
  if (down && !isActiveAndEnabled()) return false;
  // Stored before the callbacks, so a repeated call from inside them returns false.
  pressed_.value = down;
  if (const engine::input::InputTap& tap = engine::input::CurrentTap(); tap.press) tap.press(down);
  if (action) action(down);
  return true;
}
