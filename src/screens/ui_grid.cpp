#include "screens/ui_grid.h"

#include <algorithm>

void UiGrid::Arrange() {
  GameObject* grid = gameObject();
  const size_t count = grid->childCount();
  const int cols = std::max(columns, 1);
  const int rows = static_cast<int>((count + cols - 1) / cols);
  const Vec2 pitch = cellSize + spacing;
  // The block of cells is centred on the grid's own centre.
  const Vec2 first{
      -static_cast<float>(std::min<int>(cols, static_cast<int>(count)) - 1) * pitch.x / 2,
      static_cast<float>(rows - 1) * pitch.y / 2};
  for (size_t i = 0; i < count; ++i) {
    auto* rect = grid->child(i)->GetComponent<RectTransform>();
    if (!rect) continue;
    const float col = static_cast<float>(static_cast<int>(i) % cols);
    const float row = static_cast<float>(static_cast<int>(i) / cols);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = cellSize;
    rect->anchoredPosition = first + Vec2(col * pitch.x, -row * pitch.y);
  }
  arranged_ = count;
}
