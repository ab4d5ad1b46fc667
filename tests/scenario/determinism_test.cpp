// The same seed, input and calendar make the same run: two runs of the built game, scripted or
// played by the bot, write traces that match byte for byte but for the wall-clock time. A third
// run with another seed must differ, so the match cannot come from a trace that ignores the seed.
#include <fstream>

#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"
#include "support/trace_text.h"

namespace {

// Taps and holds that break figures, crash on walls and restart twice.
constexpr const char* kScript = R"(0.5 press
1.2 release
1.6 press
2.6 release
3 press
5 release
6 click onClickRestart
6.5 press
8 release
9 click onClickRestart
9.5 press
12 release
)";

class DeterminismScenario : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(dir_ / "script.txt") << kScript; }

  /// The trace of one run of `args` in a fresh data directory, wall-clock fields cut out.
  std::string Trace(const std::string& args) {
    const std::string name = "run" + std::to_string(runs_++);
    const std::string trace = (dir_ / (name + ".jsonl")).string();
    EXPECT_EQ(RunGame("--headless --date 2025-03-14T09:30 " + args + " --data-dir " +
                      (dir_ / name).string() + " --trace " + trace),
              0)
        << args;
    return TraceWithoutWallClock(trace);
  }
  std::string script() const { return (dir_ / "script.txt").string(); }

  TempDir dir_;
  ScenarioContent content_{dir_ / "content"};
  int runs_ = 0;
};

TEST_F(DeterminismScenario, ScriptedRunsRepeatByteForByte) {
  const std::string args = "--level 4 --seconds 14 --script " + script();
  const std::string first = Trace("--seed 11 " + args);
  ASSERT_NE(first.find("\"kind\":\"crash\""), std::string::npos) << "the script must reach walls";
  EXPECT_EQ(Trace("--seed 11 " + args), first);
  EXPECT_NE(Trace("--seed 12 " + args), first);
}

TEST_F(DeterminismScenario, AutoplayRunsRepeatByteForByte) {
  const std::string first = Trace("--seed 5 --autoplay --seconds 60");
  ASSERT_NE(first.find("\"kind\":\"finish\""), std::string::npos) << "the bot must finish a level";
  EXPECT_EQ(Trace("--seed 5 --autoplay --seconds 60"), first);
  EXPECT_NE(Trace("--seed 6 --autoplay --seconds 60"), first);
}

}  // namespace
