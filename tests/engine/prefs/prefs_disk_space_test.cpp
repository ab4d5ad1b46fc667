// The preference store on a small disk: its log never grows with the saves, and a full disk is
// met by giving back the log's room before a save gives up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "platform/prefs.h"
#include "support/scratch_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

uintmax_t LogBytes(const fs::path& dir) {
  std::error_code ec;
  const uintmax_t bytes = fs::file_size(dir / "prefs.db-wal", ec);
  return ec ? 0 : bytes;
}

// Writes 4 KB blocks into `file` until the disk takes no more.
void FillDisk(const fs::path& file) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  // The last partial page of the disk, too.
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
}

// A session of play saves hundreds of times; the log holds at most a few saves at any moment.
TEST(PrefsDiskSpace, TheLogStaysSmallOverManySaves) {
  TempDir dir;
  engine::ScopedPrefsStore store(engine::OpenPrefsStore(dir.path()));
  uintmax_t largest = 0;
  for (int save = 0; save < 300; ++save) {
    Prefs::SetInt("curr_level", save);
    Prefs::SetString("timer_" + std::to_string(save % 7), std::string(200, 't'));
    ASSERT_TRUE(Prefs::Save());
    largest = std::max(largest, LogBytes(dir.path()));
  }
  EXPECT_LE(largest, 64u << 10) << "the log grows with the saves";
}

// The disk fills while the log holds the pages of earlier saves (here another connection's, as
// a killed game or a failed fold leaves them): the save gives that room back and succeeds. A
// save larger than all the room there is fails, and succeeds in the same run once room is freed.
TEST(PrefsDiskSpace, AFullDiskGivesBackTheLogAndSavesAgain) {
  TempDir dir;
  ScratchMount disk(dir / "disk", "256k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a scratch tmpfs needs root; skipped";
  const fs::path data = dir / "disk" / "ringfall";
  {
    engine::ScopedPrefsStore store(engine::OpenPrefsStore(data));
    Prefs::SetInt("curr_level", 7);
    Prefs::SetInt("num_coins", 100);
    ASSERT_TRUE(Prefs::Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    for (int i = 0; i < 30; ++i) {
      const std::string update =
          "UPDATE prefs SET value = " + std::to_string(i) + " WHERE key = 'num_coins'";
      ASSERT_EQ(sqlite3_exec(other, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(other);
    ASSERT_GT(LogBytes(data), 100u << 10);
    FillDisk(dir / "disk" / "filler");

    Prefs::SetInt("curr_level", 8);
    EXPECT_TRUE(Prefs::Save()) << "the log's room was not given back";
    EXPECT_LT(LogBytes(data), 16u << 10);

    FillDisk(dir / "disk" / "filler");
    Prefs::SetInt("curr_level", 9);
    Prefs::SetString("first_start_day", std::string(64 << 10, 'd'));  // more than the log held
    EXPECT_FALSE(Prefs::Save());
    fs::remove(dir / "disk" / "filler");
    EXPECT_TRUE(Prefs::Save()) << "saving did not come back once the disk had room";
  }
  engine::ScopedPrefsStore reopened(engine::OpenPrefsStore(data));
  EXPECT_EQ(Prefs::GetInt("curr_level", 1), 9);
}

}  // namespace
