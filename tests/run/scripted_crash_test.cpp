// A crash played through the built game: a scripted player holds once the loading cover has gone
// and never lets go, so the ball breaks the wall-free top and dies at the first wall that stops it.
// The trace must tell one crash and its consequences.
#include <fstream>

#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

// Three wall-free figures, then walls all the way down: too few breaks to light the fire.
constexpr const char* kRoad = R"([{"length": 30, "startEmpty": 3, "fillMain": 100,
  "sectorFill": 100, "sectorLenMin": 1, "sectorLenMax": 2, "sectorLenRandom": 1}])";

TEST(ScriptedCrashScenario, HoldingOntoAWallEndsTheRunOnceWithTheGameOverWindow) {
  TempDir dir;
  ScenarioContent content(dir / "content", kRoad);
  // The first press after the loading cover of the first 3 seconds.
  std::ofstream(dir / "hold.txt") << "3.5 press\n";
  const std::string trace = (dir / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --seed 7 --seconds 9 --data-dir " + (dir / "data").string() +
                    " --script " + (dir / "hold.txt").string() + " --trace " + trace),
            0);
  const std::vector<Json> lines = ReadTrace(trace);

  // Held on after the death: the dead ball does not end the run a second time.
  const auto crashes = OfKind(lines, "crash");
  ASSERT_EQ(crashes.size(), 1u) << "no wall stopped the ball";
  const double crashAt = crashes[0]["t"];
  const auto breaks = OfKind(lines, "break");
  ASSERT_FALSE(breaks.empty());
  EXPECT_LT(breaks.back()["t"].get<double>(), crashAt);
  EXPECT_EQ(crashes[0]["score"], breaks.size());
  EXPECT_TRUE(OfKind(lines, "finish").empty());

  bool gameOverShown = false;
  for (const Json& w : OfKind(lines, "window"))
    if (w["name"] == "Ox_GameOver" && w["visible"] == true) gameOverShown = w["t"] == crashAt;
  EXPECT_TRUE(gameOverShown);

  std::vector<Json> finishes;
  for (const Json& e : OfKind(lines, "event"))
    if (e["name"] == "level_finish") finishes.push_back(e);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0]["params"]["result"], "lose");
  EXPECT_EQ(finishes[0]["params"]["level"], 1);

  const auto states = OfKind(lines, "state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["scores"], 0);
  EXPECT_EQ(states[0]["best"], breaks.size());
  EXPECT_EQ(states[0]["killed"], breaks.size());
}

}  // namespace
