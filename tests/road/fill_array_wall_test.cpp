// The wall mask of a stretch: the wall chance per part, at least one brick, and a second brick
// away from the first in the upper half of the road.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "road/road_builder.h"
#include "support/engine_fixture.h"

namespace {

using RoadWallMask = EngineFixture;
constexpr int kRuns = 300;

std::vector<int> Bricks(const std::vector<int>& mask, int count) {
  std::vector<int> bricks;
  for (int j = 0; j < count; ++j)
    if (mask[j] == 0) bricks.push_back(j);
  return bricks;
}

TEST_F(RoadWallMask, AllWallsLeaveOneBrickAndTheUpperHalfASecondApart) {
  struct Case {
    int count;
    float depth;
    bool secondBrick;  // whether a second brick may be added
  };
  const Case cases[] = {
      {6, 0.7f, false}, {6, 0.5f, false},  // lower half keeps its lone brick
      {3, 0.1f, false}, {1, 0.1f, false},  // too few parts for a second one
      {6, 0.2f, true},  {4, 0.0f, true},  {10, 0.49f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", depth " + std::to_string(c.depth));
    std::set<int> seen;
    int pairs = 0;
    for (int run = 0; run < kRuns; ++run) {
      std::vector<int> mask(10, 1);
      RoadBuilder::FillArrayWall(mask, c.count, 100, c.depth);
      ASSERT_EQ(mask.size(), 10u);
      const std::vector<int> bricks = Bricks(mask, c.count);
      ASSERT_GE(bricks.size(), 1u);
      ASSERT_LE(bricks.size(), c.secondBrick ? 2u : 1u);
      seen.insert(bricks.begin(), bricks.end());
      if (bricks.size() == 2) {
        ++pairs;
        // Neighbours as plain indexes: the ends of the ring do not count as adjacent.
        EXPECT_GT(bricks[1] - bricks[0], 1) << bricks[0] << " and " << bricks[1];
      }
    }
    if (c.count > 1) {
      EXPECT_GT(seen.size(), 1u) << "bricks should be drawn at random";
    }
    if (c.secondBrick) {
      EXPECT_GT(pairs, 0);
    }
    // A second brick drawn at or past the part count leaves the figure its single brick.
    if (c.secondBrick && c.count < 10) {
      EXPECT_LT(pairs, kRuns);
    }
    if (c.count == 10) {
      EXPECT_EQ(pairs, kRuns);
    }
  }
}

TEST_F(RoadWallMask, WallChanceIsPercentPerPart) {
  struct Case {
    int percFill;
    double low, high;  // share of walls over all runs
  };
  const Case cases[] = {{0, 0, 0}, {10, 0.06, 0.14}, {50, 0.45, 0.55}};
  for (const Case& c : cases) {
    int walls = 0;
    for (int run = 0; run < kRuns; ++run) {
      std::vector<int> mask(10, 0);
      RoadBuilder::FillArrayWall(mask, 8, c.percFill, 0.8f);
      for (int j = 0; j < 8; ++j) {
        ASSERT_TRUE(mask[j] == 0 || mask[j] == 1);
        walls += mask[j];
      }
    }
    const double share = walls / (8.0 * kRuns);
    EXPECT_GE(share, c.low) << c.percFill << " %";
    EXPECT_LE(share, c.high) << c.percFill << " %";
  }
}

}  // namespace
