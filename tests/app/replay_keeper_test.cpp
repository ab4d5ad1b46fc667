// The data folder keeps the last runs and the best run of each level, and no more.
#include "app/replay_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/data_dir.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A run starting at `minute` past 9:00 whose check points are (level, score) pairs.
Replay KeptRun(int minute, std::vector<std::pair<int, int>> points, double second = 0.5) {
  Replay r;
  r.header = {{"date", {2025, 3, 14, 9, minute, second}}};
  r.frameTimes = {{.count = 60 * static_cast<int>(points.size()), .units = 12}};
  int frame = 59;
  for (auto [level, score] : points) {
    r.checks.push_back({.frame = frame, .level = level, .score = score});
    frame += 60;
  }
  return r;
}

size_t FilesIn(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
  return n;
}

class ReplayKeeperTest : public ::testing::Test {
 protected:
  ReplayKeeperTest() : previous_(engine::SetDataDir(dir_.path())) {}
  ~ReplayKeeperTest() override { engine::SetDataDir(previous_); }

  fs::path recent() const { return dir_.path() / "replays" / "recent"; }
  fs::path best(int level) const {
    return dir_.path() / "replays" / "best" / ("level-" + std::to_string(level) + ".rfr");
  }
  int KeptScore(int level) const {
    Result<Replay> r = DecodeReplay(*Files::ReadTextFile(best(level)));
    return r ? ResultOnLevel(*r, level)->score : -1;
  }

  TempDir dir_;
  fs::path previous_;
};

TEST_F(ReplayKeeperTest, TheLastTwentyRunsAreKeptOldestFirstOut) {
  for (int minute = 0; minute < kKeptRecentRuns + 3; ++minute)
    KeepReplay(KeptRun(minute, {{1, 1}}));
  KeepReplay(KeptRun(kKeptRecentRuns + 2, {{1, 1}}, 0.75));  // another run in the same second
  KeepReplay(KeptRun(kKeptRecentRuns + 2, {{1, 1}, {1, 2}}, 0.75));  // the same run, kept again
  EXPECT_EQ(FilesIn(recent()), static_cast<size_t>(kKeptRecentRuns));
  EXPECT_FALSE(fs::exists(recent() / "2025-03-14T09-03-00.rfr"));
  EXPECT_TRUE(fs::exists(recent() / "2025-03-14T09-04-00.rfr"));
  EXPECT_TRUE(fs::exists(recent() / "2025-03-14T09-22-00-002.rfr"));
}

TEST_F(ReplayKeeperTest, ALevelKeepsItsBestRunAFinishBeatsAnyScore) {
  KeepReplay(KeptRun(0, {{3, 5}, {3, 9}}));
  KeepReplay(KeptRun(1, {{3, 7}}));  // worse: kept as recent only
  EXPECT_EQ(KeptScore(3), 9);
  KeepReplay(KeptRun(2, {{3, 2}, {4, 1}}));  // finished level 3
  EXPECT_EQ(KeptScore(3), 2);
  EXPECT_EQ(KeptScore(4), 1);
  KeepReplay(KeptRun(3, {{3, 50}}));  // a high score that did not finish
  EXPECT_EQ(KeptScore(3), 2);
}

TEST_F(ReplayKeeperTest, OnlyTheHighestLevelsKeepABestRun) {
  for (int level = 1; level <= kKeptBestLevels + 2; ++level) KeepReplay(KeptRun(0, {{level, 1}}));
  EXPECT_FALSE(fs::exists(best(2)));
  EXPECT_TRUE(fs::exists(best(3)));
  EXPECT_TRUE(fs::exists(best(kKeptBestLevels + 2)));
}

}  // namespace
}  // namespace app
