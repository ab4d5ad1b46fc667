// A recorded run plays back bit for bit, leaves the player's data alone, and a run that goes
// another way is caught at the first check point that differs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/replay_file.h"
#include "platform/files.h"
#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"
#include "support/trace_text.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A trace without what only a replay adds (its clicks are traced, the bot's are not).
std::string WithoutClicks(const std::string& trace) {
  std::istringstream in(trace);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"kind\":\"click\"") == std::string::npos) out += line + "\n";
  return out;
}

class ReplayScenario : public ::testing::Test {
 protected:
  /// Runs the game with `args`; its stderr goes to `err`.
  int Run(const std::string& args) {
    const std::string command =
        std::string(RINGFALL_BINARY) + " " + args + " >/dev/null 2>" + (dir_ / "err.txt").string();
    const int status = std::system(command.c_str());
    err = FileText(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A model player: presses a human makes, restarts after crashes, a finish or two.
  int Record(const std::string& replay, const std::string& trace) {
    return Run(
        "--headless --date 2025-03-14T09:30 --autoplay --bot-reaction 0.2 --seed 5 "
        "--seconds 60 --data-dir " +
        Path("player") + " --record " + Path(replay) + " --trace " + Path(trace));
  }

  TempDir tempDir_;
  const fs::path& dir_ = tempDir_.path();
  std::string err;
};

TEST_F(ReplayScenario, APlayedBackRunIsTheRunAndTouchesNoPlayerData) {
  {
    ScenarioContent content(dir_ / "content");
    ASSERT_EQ(Record("run.rfr", "played.jsonl"), 0) << err;
    const std::string prefs = FileText(dir_ / "player" / "prefs.db");
    const std::string analytics = FileText(dir_ / "player" / "analytics.jsonl");
    ASSERT_EQ(Run("--headless --replay " + Path("run.rfr") + " --verify --data-dir " +
                  Path("player") + " --trace " + Path("replayed.jsonl")),
              0)
        << err;
    EXPECT_EQ(WithoutClicks(TraceWithoutWallClock(dir_ / "replayed.jsonl")),
              TraceWithoutWallClock(dir_ / "played.jsonl"));
    EXPECT_NE(TraceWithoutWallClock(dir_ / "played.jsonl").find("\"kind\":\"crash\""),
              std::string::npos);
    EXPECT_EQ(FileText(dir_ / "player" / "prefs.db"), prefs);
    EXPECT_EQ(FileText(dir_ / "player" / "analytics.jsonl"), analytics);
    size_t kept = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(dir_ / "player/replays/recent"))
      ++kept;
    EXPECT_EQ(kept, 1u) << "only the played run is kept";
  }
  // Another road: the first check point already differs.
  ScenarioContent other(dir_ / "other", R"([{"length": 30}])");
  EXPECT_EQ(Run("--headless --replay " + Path("run.rfr") + " --verify"), 3);
  EXPECT_NE(err.find("recorded by build"), std::string::npos) << err;
  EXPECT_NE(err.find("differs at frame 59 (1.00 s)"), std::string::npos) << err;
}

TEST_F(ReplayScenario, AMinuteOfPlayTakesUnderTwoKilobytesBeyondItsHeader) {
  ScenarioContent content(dir_ / "content");
  ASSERT_EQ(Record("run.rfr", "played.jsonl"), 0) << err;
  const std::string bytes = FileText(dir_ / "run.rfr");
  Result<app::Replay> replay = app::DecodeReplay(bytes);
  ASSERT_TRUE(replay) << replay.error;
  EXPECT_NEAR(replay->seconds(), 60, 0.02);
  EXPECT_GT(replay->inputs.size(), 40u) << "a minute of real play";
  EXPECT_LE(bytes.size() - DumpJson(replay->header).size(), 2048u);
}

TEST_F(ReplayScenario, ArgumentsThatWouldChangeAReplayAreRefused) {
  for (const char* args : {"--replay x.rfr --seed 3", "--replay x.rfr --autoplay", "--verify",
                           "--replay x.rfr --record y.rfr"})
    EXPECT_EQ(Run(std::string("--headless ") + args), 2) << args;
}

}  // namespace
