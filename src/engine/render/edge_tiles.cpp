/*
 * Keeps a grid of screen tiles that records where meshes and sprites may lie, so a filter can be
 * limited to those parts. Reset sizes and clears the grid, Mark sets the tiles an area touches,
 * and Runs turns the set or unset tiles into rectangles in normalised device coordinates.
 */
#include "engine/render/edge_tiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The filter compares each pixel with its neighbours: a pixel next to a mesh may change too.
constexpr float kReach = 2;  // pixels, one for the neighbour and one for rounding
}  // namespace

void EdgeTiles::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up, so a partial tile at the border counts. A size of zero gives no tiles.
  columns_ = (width_ + kTileSize - 1) / kTileSize;
  rows_ = (height_ + kTileSize - 1) / kTileSize;
  marks_.assign(size_t(columns_) * size_t(rows_), 0);
}

void EdgeTiles::Mark(const Rect& area, const Rect& port) {
  if (area.width < 0 || area.height < 0) return;
  const auto tile = [](float pixel, int count) {
    return std::clamp(static_cast<int>(std::floor(pixel / kTileSize)), 0, count - 1);
  };
  // Maps -1..1 onto the viewport's pixels, then widens: x -0.5 and width 1 on a viewport 800 wide
  // at 0 give 198 to 602.
  const float x0 = port.x + (area.x + 1) * 0.5f * port.width - kReach;
  const float x1 = port.x + (area.x + area.width + 1) * 0.5f * port.width + kReach;
  const float y0 = port.y + (area.y + 1) * 0.5f * port.height - kReach;
  const float y1 = port.y + (area.y + area.height + 1) * 0.5f * port.height + kReach;
  // Must precede `tile`, whose clamp would pull an area outside the screen onto the border tiles
  // and needs at least one tile.
  if (columns_ == 0 || rows_ == 0 || x1 < 0 || y1 < 0 || x0 >= static_cast<float>(width_) ||
      y0 >= static_cast<float>(height_))
    return;
  const int c0 = tile(x0, columns_), c1 = tile(x1, columns_);
  for (int r = tile(y0, rows_), last = tile(y1, rows_); r <= last; ++r)
    std::fill_n(marks_.begin() + r * columns_ + c0, c1 - c0 + 1, uint8_t{1});
}

// Appends to `out` without clearing it, one rectangle per unbroken run in a row: with tiles 1 1 0
// 1, marked gives two and unmarked one.
void EdgeTiles::Runs(bool marked, std::vector<Rect>& out, int grow) const {
  const auto ndc = [](int pixel, int size) {
    // The last tile may reach past the screen; the limit makes its edge exactly 1.
    return static_cast<float>(std::min(pixel, size)) * 2.0f / static_cast<float>(size) - 1.0f;
  };
  const std::vector<uint8_t>* marks = &marks_;
  if (grow > 0) {
    // Growth is written to a second grid, since growing in place would spread from tiles just set.
    grown_.assign(marks_.size(), 0);
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        if (!marks_[size_t(r * columns_ + c)]) continue;
        const int c0 = std::max(c - grow, 0), c1 = std::min(c + grow, columns_ - 1);
        for (int y = std::max(r - grow, 0); y <= std::min(r + grow, rows_ - 1); ++y)
          std::fill_n(grown_.begin() + y * columns_ + c0, c1 - c0 + 1, uint8_t{1});
      }
    marks = &grown_;
  }
  for (int r = 0; r < rows_; ++r) {
    const auto row = marks->begin() + r * columns_;
    for (int c = 0; c < columns_;) {
      const int start = c;
      while (c < columns_ && (row[c] != 0) == marked) ++c;
      // A tile of the other kind: step over it, or the loop would never advance.
      if (c == start) {
        ++c;
        continue;
      }
      const float x0 = ndc(start * kTileSize, width_), x1 = ndc(c * kTileSize, width_);
      const float y0 = ndc(r * kTileSize, height_), y1 = ndc((r + 1) * kTileSize, height_);
      out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
}

}  // namespace engine
