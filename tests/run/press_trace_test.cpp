// The trace tells each press and release that reached the ball, and nothing the game refused:
// a press under the loading cover, a release of nothing, a press repeated while held. Space
// lets go in the frame after it went down, a lost focus lets go of the press.
#include <fstream>

#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

TEST(PressTraceScenario, OnlyInputThatReachesTheBallIsTraced) {
  TempDir dir;
  ScenarioContent content(dir / "content");
  std::ofstream(dir / "input.txt") << "1 press\n1.5 release\n2 release\n3.5 press\n3.6 press\n"
                                      "3.8 release\n4 key space\n4.5 press\n4.6 lose-focus\n";
  const std::string trace = (dir / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --seed 7 --seconds 5 --data-dir " + (dir / "data").string() +
                    " --script " + (dir / "input.txt").string() + " --trace " + trace),
            0);
  std::vector<std::pair<std::string, double>> inputs;
  for (const Json& line : ReadTrace(trace))
    if (line["kind"] == "press" || line["kind"] == "release")
      inputs.emplace_back(line["kind"], line["t"]);
  const std::vector<std::pair<std::string, double>> expected = {{"press", 3.5}, {"release", 3.8},
                                                                {"press", 4.0}, {"release", 4.017},
                                                                {"press", 4.5}, {"release", 4.6}};
  EXPECT_EQ(inputs, expected);
}

}  // namespace
