// Windowed frames wait out the rest of the game's frame period only when the swap did not.
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, OnlyFramesFarShorterThanThePeriodWait) {
  struct Case {
    double busy;
    int fps;
    double wait;
  };
  const Case cases[] = {
      {1.0 / 130, 60, 1.0 / 60 - 1.0 / 130},  // no vsync: held to 60 fps
      {0.001, 30, 1.0 / 30 - 0.001},          // the game's own target
      {0.002, -1, 1.0 / 60 - 0.002},          // no target asked: 60
      {0.0165, 60, 0},                        // the swap waited for the display
      {0.05, 60, 0},                          // a slow frame is not slowed further
  };
  for (const Case& c : cases) EXPECT_NEAR(app::PaceWait(c.busy, c.fps), c.wait, 1e-9) << c.busy;
}

}  // namespace
