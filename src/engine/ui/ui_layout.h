// Widget rectangles: how each object under a canvas maps into canvas units.
#pragma once

#include <optional>

#include "platform/ui.h"

namespace engine::ui {

/// A widget's rectangle in its parent's coordinates, and how those map to canvas units:
/// canvas = offset + scale * local. The scale is the product of the local scales above.
struct Frame {
  Rect local;
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  /// Where the children are laid out, in the same coordinates as `local`: `local` itself, or
  /// its part inside the safe area.
  Rect content;
  ScreenInsets safeInsets;  // canvas units, the canvas's
  float columnWidth = 0;    // canvas units: the widest the canvas's column gets

  /// `local` in canvas units.
  Rect canvasRect() const;
};

/// The frame of a canvas's own object: the whole canvas.
Frame CanvasFrame(const Canvas& canvas);
/// The frame of `child` inside its parent's frame (the parent's frame when it has no
/// RectTransform).
Frame ChildFrame(const Frame& parent, const GameObject& child);
/// The frame of `object` under the nearest canvas at or above it; none when there is no canvas.
std::optional<Frame> FrameOf(const GameObject& object);

}  // namespace engine::ui
