// Where the edge pass softens the 3D picture: the tiles a mesh or sprite may cover, grown by the
// pixel the filter looks past. The rest is backdrop and particles, copied plainly: a software
// renderer pays for the pass by the pixel, however flat the picture is there.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace engine {

class EdgeTiles {
 public:
  static constexpr int kTileSize = 16;  // pixels

  /// Forgets every mark, for a picture of `width` x `height` pixels.
  void Reset(int width, int height);
  /// Marks the tiles under `area`, normalised device coordinates of `port` (a rectangle of the
  /// picture's pixels from its lower-left corner).
  void Mark(const Rect& area, const Rect& port);
  /// The marked (`marked`) or the other tiles as rectangles in the picture's normalised device
  /// coordinates, one for each run along a row of tiles. Appends to `out`. `grow`: tiles that
  /// many tiles or fewer from a marked one count as marked.
  void Runs(bool marked, std::vector<Rect>& out, int grow = 0) const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> marks_;  // rows from the bottom
  mutable std::vector<uint8_t> grown_;
};

}  // namespace engine
