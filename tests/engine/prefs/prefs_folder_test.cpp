// The preference store and its folder: a folder removed or replaced while the game runs is made
// again with the session's values and its lock, the files are the player's alone, and no link
// takes the store out of its folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/files/data_dir_lock.h"
#include "engine/prefs/prefs_store.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "support/log_capture.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirLock;

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A game on `data`, as the app starts one: the folder, its lock, then the store.
struct Game {
  explicit Game(const fs::path& data)
      : made(Files::CreatePrivateFolders(data)),
        lock(data),
        store(engine::OpenPrefsStore(data, &lock)) {}
  bool made;
  DataDirLock lock;
  engine::ScopedPrefsStore store;
};

TEST(PrefsFolder, AFolderGoneMidRunIsMadeAgainWithTheSessionsValuesAndLock) {
  struct Case {
    const char* name;
    void (*take)(const fs::path& data);
    bool folderGone;
  };
  const Case cases[] = {
      {"removed", [](const fs::path& data) { fs::remove_all(data); }, true},
      {"moved away, another made empty in its place",
       [](const fs::path& data) {
         fs::rename(data, data.string() + ".old");
         fs::create_directory(data);
       },
       false},
      {"only the store removed", [](const fs::path& data) { fs::remove(data / "prefs.db"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const fs::path data = root / "data";
    {
      Game game(data);
      ASSERT_EQ(game.lock.state(), DataDirLock::State::Held);
      Prefs::SetInt("curr_level", 4);
      Prefs::SetInt("num_coins", 40);
      ASSERT_TRUE(Prefs::Save());

      c.take(data);
      LogCapture log;
      Prefs::SetInt("curr_level", 5);
      EXPECT_TRUE(Prefs::Save());
      EXPECT_EQ(log.Matching("was removed or replaced").size(), 1u);
      if (c.folderGone) {
        EXPECT_EQ(ModeOf(data), 0700u);
      }
      EXPECT_EQ(DataDirLock(data).state(), DataDirLock::State::InUse) << "the lock is not held";
      Prefs::SetInt("curr_level", 6);
      EXPECT_TRUE(Prefs::Save());
      EXPECT_EQ(log.Matching("was removed or replaced").size(), 1u) << "made again twice";
    }
    Game next(data);
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 6);
    EXPECT_EQ(Prefs::GetInt("num_coins", 100), 40);
  }
}

// The player's folder removed half a second into a long autoplay: the run's progress is in the
// folder at its end, and the next launch starts where the run stopped.
TEST(PrefsFolderScenario, AFolderRemovedMidRunKeepsTheRunsProgress) {
  TempDir root;
  const fs::path data = root / "data";
  const std::string trace = (root / "run.jsonl").string();
  std::thread remover([&] {
    // The game makes the folder at its start; remove it once it is playing.
    for (int i = 0; i < 400 && !fs::exists(data / "prefs.db"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // As rm -rf does while the game writes: what it creates meanwhile goes at the next try.
    std::error_code busy;
    for (int i = 0; i < 100; ++i)
      if (fs::remove_all(data, busy); !busy) break;
  });
  const int code = RunGame("--headless --autoplay --seconds 1500 --seed 5 --data-dir " +
                           data.string() + " --trace " + trace);
  remover.join();
  ASSERT_EQ(code, 0);
  const std::vector<Json> ran = OfKind(ReadTrace(trace), "state");
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ModeOf(data), 0700u);
  ASSERT_EQ(RunGame("--headless --frames 1 --data-dir " + data.string() + " --trace " + trace), 0);
  const std::vector<Json> next = OfKind(ReadTrace(trace), "state");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_GT(ran[0]["level"].get<int>(), 1);
  EXPECT_EQ(next[0]["level"], ran[0]["level"]);
  EXPECT_EQ(next[0]["money"], ran[0]["money"]);
}

// A second game that took the new folder first keeps it: nothing is written over its store
// until it is gone.
TEST(PrefsFolder, AGameThatTookTheNewFolderFirstKeepsIt) {
  TempDir root;
  const fs::path data = root / "data";
  Game game(data);
  Prefs::SetInt("curr_level", 4);
  ASSERT_TRUE(Prefs::Save());
  fs::remove_all(data);
  {
    ASSERT_TRUE(Files::CreatePrivateFolders(data));
    DataDirLock other(data);
    ASSERT_EQ(other.state(), DataDirLock::State::Held);
    LogCapture log;
    Prefs::SetInt("curr_level", 5);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(fs::exists(data / "prefs.db"));
    EXPECT_EQ(log.Matching("in use by another game").size(), 1u);
  }
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(DataDirLock(data).state(), DataDirLock::State::InUse);
}

// The store, its log and the analytics lines hold the player's progress and habits.
TEST(PrefsFolder, TheGamesFilesAndFoldersAreThePlayersAlone) {
  TempDir root;
  const fs::path data = root / "new" / "data";
  {
    Game game(data);
    Prefs::SetInt("curr_level", 2);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Files::AppendTextFile(data / "analytics.jsonl", "{}\n"));
    ASSERT_TRUE(Files::AppendTextFile(root / "other" / "log.jsonl", "{}\n"));
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl"})
      EXPECT_EQ(ModeOf(data / file), 0600u) << file;
  }
  for (const fs::path& folder : {root / "new", data, root / "other"})
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
}

// A link in place of the store or its log would put the progress outside the folder: the store
// never follows one, and the game is told why it must not open it.
TEST(PrefsFolder, LinksInPlaceOfTheStoreAreNeverFollowed) {
  for (const char* name : {"prefs.db", "prefs.db-wal"}) {
    SCOPED_TRACE(name);
    TempDir data, elsewhere;
    fs::create_symlink(elsewhere / "target", data / name);
    EXPECT_NE(engine::PrefsStoreRefusal(data.path()).find(name), std::string::npos);
    if (std::string(name) == "prefs.db") {
      LogCapture log;
      engine::ScopedPrefsStore store(engine::OpenPrefsStore(data.path()));
      Prefs::SetInt("curr_level", 3);
      Prefs::Save();
      EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere / "target")));
      EXPECT_TRUE(fs::is_symlink(data / name));
    }
  }
  TempDir plain;
  EXPECT_EQ(engine::PrefsStoreRefusal(plain.path()), "");
}

}  // namespace
