// User-interface widgets: a canvas scaled from its reference resolution, anchored rectangles,
// text labels, images (with fill), buttons, on/off switches and the full-screen press control.
// Widgets hold their state; the render backend draws them and the input layer hit-tests them.
//
// Canvas units: the canvas's lower-left corner is (0, 0), y points up; screen points are pixels
// from the screen's lower-left corner.
//
// [SECTION] Canvas and RectTransform
// [SECTION] Text and Image
// [SECTION] Selectable: Button and Toggle
// [SECTION] PressControl
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/component_copy.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/types.h"

// ---------------------------------------------------------------------------------------------
// [SECTION] Canvas and RectTransform
// ---------------------------------------------------------------------------------------------

/// Root of a widget tree. Its rectangle is the whole screen, measured in canvas units so that a
/// layout made for the reference resolution fits any screen.
class Canvas : public Behaviour<Canvas> {
 public:
  enum class Mode : uint8_t { Overlay, Camera };  // Camera: drawn by `camera`, over the scene

  Vec2 referenceResolution{1080, 1920};
  enum class ScreenMatch : uint8_t { WidthOrHeight, Expand };
  /// WidthOrHeight: as `matchWidthOrHeight` says. Expand: the reference rectangle just fits
  /// inside any screen's safe area, matching the width on screens narrower than it and the
  /// height on wider ones, so nothing laid out inside it leaves the screen.
  ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;
  /// 0: the canvas scales with the screen's width, 1: with its height, between: blended in log
  /// space (a screen twice as wide and half as tall keeps the scale at 0.5).
  float matchWidthOrHeight = 0;
  Mode mode = Mode::Overlay;
  Ref<Camera> camera;
  int sortingOrder = 0;  // canvases with a higher order draw over and are hit before lower ones

  /// Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  /// The canvas size in canvas units for the current screen size.
  Vec2 size() const;
  /// A screen point in canvas units.
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  /// The screen's safe-area insets in canvas units.
  ScreenInsets safeInsets() const;

  void RemapRefs(const CloneMap& map) override { map(camera); }
  /// The engine keeps a list of the enabled canvases, so that input and drawing find them
  /// without walking the scene.
  void OnEnable() override;
  void OnDisable() override;
};

/// Placement of a widget inside its parent's rectangle. Anchors are fractions of the parent's
/// rectangle; `sizeDelta` is what the rectangle measures beyond the anchors' span (the full
/// size when both anchors are equal); `anchoredPosition` moves the pivot from the anchors'
/// reference point. Objects without one fill their parent's rectangle. The object's local scale
/// (x, y) scales the rectangle, and everything under it, about the pivot.
class RectTransform : public Behaviour<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // fraction of the own rectangle
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  /// The children are laid out in the canvas's column: the screen's safe area, at most the
  /// reference resolution wide and centred, so a wide screen keeps the layout together in its
  /// middle. The object itself (a backdrop) still covers its whole rectangle. Meant for objects
  /// that fill the canvas.
  bool childrenInColumn = false;

  /// The rectangle in canvas units, local scales of this object and its parents applied; empty
  /// when the object is under no canvas. Cost: walks up to the canvas.
  Rect canvasRect() const;
  /// Sets the rectangle's height (canvas units, before scaling) keeping the anchors.
  void SetHeight(float height);
  /// Sets the rectangle's width likewise.
  void SetWidth(float width);
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Text and Image
// ---------------------------------------------------------------------------------------------

/// A text label, drawn in the UI font within the object's rectangle.
class Text : public Behaviour<Text> {
 public:
  enum class Style : uint8_t { Normal, Bold };
  enum class Align : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  std::string text;  // UTF-8; "\n" breaks lines
  Color color = Color::Black();
  float fontSize = 48;  // canvas units per line
  Style style = Style::Normal;
  Align align = Align::MiddleCenter;
  bool raycastTarget = false;  // labels let presses through unless asked
  bool shrinkToFit = false;    // a line wider than the rectangle is drawn smaller, not wrapped
};

/// A picture filling the object's rectangle: a sprite (or plain colour) tinted by `color`. A
/// filled image shows only the `fillAmount` part of it.
class Image : public Behaviour<Image> {
 public:
  enum class Type : uint8_t { Simple, Filled };
  enum class FillMethod : uint8_t { Horizontal, Radial360 };

  Sprite sprite;  // none: a plain rectangle of `color`
  Color color = Color::White();
  MaterialRef material;  // null: the default UI material
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 fills from the left, 1 from the right. Radial: the start is 0 bottom, 1 right,
  /// 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only
  bool raycastTarget = true;  // presses on the image stop here

  float fillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Selectable: Button and Toggle
// ---------------------------------------------------------------------------------------------

/// Base of the widgets a click acts on. A click is a press and release on the widget's object
/// (hit on an image of it or of its children), or a script's "click NAME ARG".
class Selectable : public Component {
 public:
  /// Name of the handler a click calls, as scripts name it ("onClickNext").
  std::string handler;
  /// Handed to the action; scripts give it after the name ("onClickItem 5").
  std::optional<int> argument;
  /// False: the widget still takes presses (nothing behind it gets them) but clicks do nothing.
  bool interactable = true;
  /// What a click does; receives `argument` (0 when unset). Instantiate copies it with the widget.
  std::function<void(int argument)> action;

  /// Clicks the widget. False, and nothing happens, when it is hidden, disabled or not
  /// interactable. Main thread.
  bool Click();

 protected:
  /// The widget's own reaction to a click, before the action runs.
  virtual void OnClick() {}
};

/// A push button.
class Button : public DerivedBehaviour<Button, Selectable> {};

/// An on/off switch; a click flips it, then runs the action, which reads the new state.
class Toggle : public DerivedBehaviour<Toggle, Selectable> {
 public:
  /// Shown while the switch is on, hidden while off (the checkmark or knob).
  Ref<GameObject> onGraphic;

  bool isOn() const { return isOn_; }
  /// Sets the state and its graphic without running the action (windows refreshing their
  /// switches from stored settings).
  void SetOn(bool on);

  void RemapRefs(const CloneMap& map) override { map(onGraphic); }

 protected:
  void OnClick() override { SetOn(!isOn_); }

 private:
  bool isOn_ = false;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] PressControl
// ---------------------------------------------------------------------------------------------

/// The full-screen press control: a widget (usually an invisible full-screen image under the
/// windows) that reports press and release instead of clicks. Pointer presses reach it through
/// hit-testing; Space and scripted presses reach the first active one directly.
class PressControl : public Behaviour<PressControl> {
 public:
  /// Called with true on press and false on release.
  std::function<void(bool pressed)> action;

  bool pressed() const { return pressed_.value; }
  /// A press (true) or release (false) from the input layer. A press is refused (false) while
  /// the control is hidden or disabled; a release always ends a press; a repeated state does
  /// nothing. Main thread.
  bool SetPressed(bool down);

 private:
  NotCopied<bool> pressed_;
};
