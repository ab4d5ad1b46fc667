// One game per data folder: a second game on the same folder stops at once with code 2, and a
// game killed while holding the folder never blocks the next one.
#include "engine/files/data_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using engine::DataDirLock;

TEST(DataDirLock, SecondGameOnTheFolderExitsWithCode2) {
  TempDir dir;
  const std::string run = "--headless --frames 2 --data-dir " + dir.path().string();
  {
    DataDirLock first(dir.path());
    ASSERT_EQ(first.state(), DataDirLock::State::Held);
    EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::InUse);
    EXPECT_EQ(RunGame(run), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "the second game wrote the store";
  }
  EXPECT_EQ(RunGame(run), 0);
}

TEST(DataDirLock, KilledHolderLeavesTheFolderFree) {
  TempDir dir;
  pid_t pid = fork();
  if (pid == 0) {
    DataDirLock held(dir.path());
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(std::filesystem::exists(dir / "ringfall.lock"));
  EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::Held);
}

}  // namespace
