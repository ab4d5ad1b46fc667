// One game per data folder: a second game on the same folder stops at once with code 2, as does
// a game that cannot take the lock for any reason but a missing folder, and a game killed while
// holding the folder never blocks the next one.
#include "engine/files/data_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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

// A lock that cannot be taken would let two games share one store: the game refuses to play
// and says why, and the link's target is never created.
TEST(DataDirLock, ALockThatCannotBeTakenRefusesToPlay) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& lock, const std::filesystem::path& elsewhere);
  };
  const Case cases[] = {
      {"a link to a file elsewhere",
       [](const auto& lock, const auto& elsewhere) {
         std::ofstream(elsewhere).put('x');
         std::filesystem::create_symlink(elsewhere, lock);
       }},
      {"a dangling link",
       [](const auto& lock, const auto& elsewhere) {
         std::filesystem::create_symlink(elsewhere, lock);
       }},
      {"a folder in its place",
       [](const auto& lock, const auto&) { std::filesystem::create_directory(lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir, other;
    c.make(dir / "ringfall.lock", other / "target");
    const bool targetExisted = std::filesystem::exists(other / "target");
    DataDirLock lock(dir.path());
    EXPECT_EQ(lock.state(), DataDirLock::State::Refused);
    EXPECT_NE(lock.reason().find("ringfall.lock"), std::string::npos) << lock.reason();
    EXPECT_EQ(RunGame("--headless --frames 2 --data-dir " + dir.path().string()), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "the game played unlocked";
    EXPECT_EQ(std::filesystem::exists(other / "target"), targetExisted);
  }
}

// No folder at all: nothing to share, the game plays (and saves nothing there).
TEST(DataDirLock, NoFolderPlaysUnlocked) {
  TempDir dir;
  EXPECT_EQ(DataDirLock(dir / "missing").state(), DataDirLock::State::Unlocked);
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
