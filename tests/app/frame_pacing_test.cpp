// Windowed frames wait out the rest of the game's frame period only when the swap did not.
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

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

namespace {

// Frame times of a display at `hz` whose clock readings jitter by up to `jitter` seconds.
std::vector<int> Quantized(double hz, double jitter, int frames) {
  app::FrameTimeQuantizer q;
  std::vector<int> units;
  double last = 0;
  for (int i = 1; i <= frames; ++i) {
    const double now = i / hz + ((i * 7919) % 13 - 6) / 6.0 * jitter;
    units.push_back(q.Units(now - last));
    last = now;
  }
  return units;
}

int Changes(const std::vector<int>& units) {
  int n = 0;
  for (size_t i = 1; i < units.size(); ++i) n += units[i] != units[i - 1];
  return n;
}

TEST(FrameTimeQuantizer, SteadyDisplaysStepOneFrameTimeAndKeepPaceWithTheClock) {
  const struct {
    double hz, jitter;
    int units;
    int maxChanges;
  } cases[] = {{60, 0.0005, 12, 0}, {144, 0.0003, 5, 0}, {120, 0, 6, 0}, {59.94, 0.0005, 12, 100}};
  for (const auto& c : cases) {
    const std::vector<int> units = Quantized(c.hz, c.jitter, 3600);
    EXPECT_EQ(units.back(), c.units) << c.hz;
    EXPECT_LE(Changes(units), c.maxChanges) << c.hz;
    int total = 0;
    for (int u : units) total += u;
    // Within a frame of the clock after a minute or so.
    EXPECT_NEAR(total / 720.0, 3600 / c.hz, 1.0 / c.hz) << c.hz;
  }
}

TEST(FrameTimeQuantizer, AStallIsSteppedWholeAndTinyFramesStepAUnit) {
  app::FrameTimeQuantizer q;
  EXPECT_EQ(q.Units(2.0), 1440);
  EXPECT_EQ(q.Units(0.0001), 1);
}

}  // namespace

namespace {

TEST(ReplayPace, SpacePausesRightDoublesUpToEightTimesEscEnds) {
  app::ReplayPace pace;
  EXPECT_DOUBLE_EQ(pace.Due(0.5), 0.5);
  pace.OnKey(Key::Space);
  EXPECT_DOUBLE_EQ(pace.Due(0.5), 0) << "paused";
  pace.OnKey(Key::Space);
  const int speeds[] = {2, 4, 8, 1, 2};
  for (int speed : speeds) {
    pace.OnKey(Key::Right);
    EXPECT_DOUBLE_EQ(pace.Due(0.25), 0.25 * speed);
  }
  pace.OnKey(Key::W);  // play keys do nothing to a replay
  EXPECT_FALSE(pace.stopped());
  pace.OnKey(Key::Escape);
  EXPECT_TRUE(pace.stopped());
}

}  // namespace
