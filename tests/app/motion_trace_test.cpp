// The per-frame motion lines: one a frame, with the ball where it is drawn, so a press shows
// in the line of the frame after it.
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

TEST(MotionTrace, ALineEachFrameFollowsTheDrawnBall) {
  TempDir dir;
  const std::string trace = (dir.path() / "t.jsonl").string();
  const std::string script = (dir.path() / "s.txt").string();
  std::ofstream(script) << "3.5 press\n";
  ASSERT_EQ(RunGame("--headless --frames 240 --data-dir " + (dir.path() / "data").string() +
                    " --script " + script + " --trace " + trace + " --trace-motion"),
            0);
  const std::vector<Json> lines = ReadTrace(trace);
  const std::vector<Json> motion = OfKind(lines, "motion");
  ASSERT_EQ(motion.size(), 240u);
  size_t pressed = 0;
  for (size_t i = 0; i < motion.size(); ++i) {
    EXPECT_EQ(motion[i]["frame"].get<int>(), static_cast<int>(i));
    if (!pressed && motion[i]["held"].get<bool>()) pressed = i;
  }
  ASSERT_GT(pressed, 1u) << "the press reached the ball";
  // Full speed from the first frame: 6 units a second, a 60th of a second a frame.
  const double fall =
      motion[pressed - 1]["ball"].get<double>() - motion[pressed]["ball"].get<double>();
  EXPECT_NEAR(fall, 0.1, 0.002);
}

TEST(MotionTrace, OnlyWithATrace) {
  EXPECT_NE(RunGame("--headless --frames 1 --trace-motion"), 0);
}

}  // namespace
