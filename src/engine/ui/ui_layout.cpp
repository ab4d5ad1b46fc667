/*
 * Turns anchors, pivots and local scales into rectangles by handing a Frame down the tree.
 * CanvasFrame starts with the whole canvas, ChildFrame derives each level from the one above, and
 * FrameOf climbs to the canvas, then replays that path downward. Nothing is cached, so a result
 * holds only until the tree or the screen changes.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

Rect Frame::canvasRect() const {
  // With scale -1, offset 20 and local 0 to 10, the corners land on 20 and 10; sorting them keeps
  // the width at +10.
  const Vec2 a = offset + scale * local.min();
  const Vec2 b = offset + scale * local.max();
  const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // a negative scale mirrors
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Frame CanvasFrame(const Canvas& canvas) {
  const Vec2 size = canvas.size();
  const Rect whole{0, 0, size.x, size.y};
  return {.local = whole,
          .content = whole,
          .safeInsets = canvas.safeInsets(),
          .columnWidth = canvas.referenceResolution.x};
}

Frame ChildFrame(const Frame& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  const Vec2 parentMin = parent.content.min();
  const Vec2 parentSize{parent.content.width, parent.content.height};
  const Vec2 anchorLo = parentMin + parentSize * rt->anchorMin;
  const Vec2 anchorHi = parentMin + parentSize * rt->anchorMax;
  // Anchors 0 and 1 in a parent 100 wide with sizeDelta -20 give a width of 80; pivot 0.5 then
  // puts the left edge at 10.
  const Vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
  const Vec3 s3 = child.transform()->localScale();
  const Vec2 s{s3.x, s3.y};

  Frame f;
  f.local = {pivotAt.x - size.x * rt->pivot.x, pivotAt.y - size.y * rt->pivot.y, size.x, size.y};
  // Scaling about the pivot: a point p maps to pivot + s * (p - pivot) in the parent.
  f.offset = parent.offset + parent.scale * pivotAt * (Vec2(1, 1) - s);
  f.scale = parent.scale * s;
  f.safeInsets = parent.safeInsets;
  f.columnWidth = parent.columnWidth;
  f.content = f.local;
  if (rt->childrenInColumn) {
    const ScreenInsets& in = parent.safeInsets;
    // The column is centred in what the insets leave: width 1200, left inset 50 and column 1000
    // leave 150 spare, so it starts at 125.
    const float safeWidth = std::max(0.0f, f.local.width - in.left - in.right);
    const float width = std::min(safeWidth, f.columnWidth);
    f.content = {f.local.x + in.left + (safeWidth - width) * 0.5f, f.local.y + in.bottom, width,
                 std::max(0.0f, f.local.height - in.bottom - in.top)};
  }
  return f;
}

std::optional<Frame> FrameOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // The canvas's own object stays out of the chain, so a RectTransform on it has no effect.
    if ((canvas = o->GetComponent<Canvas>())) break;
    chain.push_back(o);
  }
  if (!canvas) return std::nullopt;
  Frame f = CanvasFrame(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
  return f;
}

}  // namespace engine::ui
