// [Render][EdgeTiles] The parts of the picture the edge pass softens: every pixel a marked area
// covers or borders, in whole tiles, and the rest as plain runs, each pixel in exactly one.
#include "engine/render/edge_tiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::EdgeTiles;
constexpr int kTile = EdgeTiles::kTileSize;

// How many runs of each kind cover pixel (x, y) of a `width` x `height` picture.
struct Cover {
  int marked = 0, plain = 0;
};
Cover CoverAt(const EdgeTiles& tiles, int width, int height, int x, int y) {
  Cover c;
  for (bool marked : {true, false}) {
    std::vector<Rect> runs;
    tiles.Runs(marked, runs);
    const Vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2 - 1,
                 (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2 - 1);
    for (const Rect& r : runs) (marked ? c.marked : c.plain) += r.Contains(p) ? 1 : 0;
  }
  return c;
}

TEST(EdgeTilesTest, MarkedAreasAndTheirBordersAreSoftenedTheRestCopiedOnce) {
  // A picture that is not a whole number of tiles, with a centred port as on a wide window.
  const int width = 5 * kTile + 7, height = 3 * kTile + 3;
  const Rect port{float(kTile), 0, float(3 * kTile), float(height)};
  EdgeTiles tiles;
  tiles.Reset(width, height);
  // The port's middle third across and bottom half up.
  tiles.Mark({-1.0f / 3, -1, 2.0f / 3, 1}, port);
  const float x0 = port.x + port.width / 3, x1 = port.x + port.width * 2 / 3;
  const float y1 = port.height / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Cover c = CoverAt(tiles, width, height, x, y);
      ASSERT_EQ(c.marked + c.plain, 1) << "pixel " << x << ", " << y;
      const float px = static_cast<float>(x), py = static_cast<float>(y), tile = kTile;
      // Inside, or one pixel off, the filter may change the pixel: it must be softened.
      if (px + 1 >= x0 && px <= x1 && py <= y1) {
        EXPECT_EQ(c.marked, 1) << "pixel " << x << ", " << y;
      }
      // Far from it, whole tiles away, it is copied.
      if (px < x0 - 2 * tile || px > x1 + 2 * tile || py > y1 + 2 * tile) {
        EXPECT_EQ(c.plain, 1) << "pixel " << x << ", " << y;
      }
    }
}

TEST(EdgeTilesTest, AreasOffThePictureMarkNothingAndResetForgets) {
  const int width = 4 * kTile, height = 2 * kTile;
  const Rect port{0, 0, float(width), float(height)};
  EdgeTiles tiles;
  tiles.Reset(width, height);
  tiles.Mark({1.5f, -1, 1, 2}, port);      // right of the picture
  tiles.Mark({-1, -3, 2, 1}, port);        // below it
  tiles.Mark({0, 0, -0.5f, -0.5f}, port);  // empty
  std::vector<Rect> marked, plain;
  tiles.Runs(true, marked);
  tiles.Runs(false, plain);
  EXPECT_TRUE(marked.empty());
  ASSERT_EQ(plain.size(), 2u) << "one run a row of tiles";
  EXPECT_EQ(plain[0], (Rect{-1, -1, 2, 1}));

  tiles.Mark({-1, -1, 2, 2}, port);
  tiles.Reset(width, height);
  marked.clear();
  tiles.Runs(true, marked);
  EXPECT_TRUE(marked.empty());
}

TEST(EdgeTilesTest, GrownRunsReachTheNeighbouringTiles) {
  // 6 x 4 tiles; a small area well inside tile (2, 1) marks it alone.
  const float tile = kTile;
  const int width = 6 * kTile, height = 4 * kTile;
  const auto ndcX = [&](float px) { return px / float(width) * 2 - 1; };
  const auto ndcY = [&](float py) { return py / float(height) * 2 - 1; };
  EdgeTiles tiles;
  tiles.Reset(width, height);
  tiles.Mark({ndcX(2.5f * tile), ndcY(1.5f * tile), 0.01f, 0.01f},
             {0, 0, float(width), float(height)});
  std::vector<Rect> alone, grown;
  tiles.Runs(true, alone);
  tiles.Runs(true, grown, 1);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_FLOAT_EQ(alone[0].x, ndcX(2 * tile));
  EXPECT_FLOAT_EQ(alone[0].y, ndcY(tile));
  EXPECT_FLOAT_EQ(alone[0].width, 2 / 6.0f);
  ASSERT_EQ(grown.size(), 3u) << "rows 0 to 2";
  for (int r = 0; r < 3; ++r) {
    EXPECT_FLOAT_EQ(grown[size_t(r)].x, ndcX(tile));
    EXPECT_FLOAT_EQ(grown[size_t(r)].width, 2 * 3 / 6.0f) << "columns 1 to 3";
    EXPECT_FLOAT_EQ(grown[size_t(r)].y, ndcY(float(r) * tile));
  }
}

}  // namespace
