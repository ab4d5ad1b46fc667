// The preference store: typed values, keys, durability across a killed process, and recovery
// from a broken prefs.db.
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <variant>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "support/faulty_vfs.h"
#include "support/log_capture.h"
#include "support/scratch_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;

// The player's store in `dir`, installed for Prefs:: until the scope ends.
struct OpenStore {
  explicit OpenStore(const fs::path& dir) : scope(engine::OpenPrefsStore(dir)) {}
  engine::ScopedPrefsStore scope;
};

void Write(const std::string& key, const PrefValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) Prefs::SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
}

// Reads `key` with the kind of `expected` and a default that differs from it.
bool ReadsBack(const std::string& key, const PrefValue& expected) {
  if (auto* i = std::get_if<int32_t>(&expected)) return Prefs::GetInt(key, *i ^ 1) == *i;
  if (auto* s = std::get_if<std::string>(&expected)) return Prefs::GetString(key, *s + "!") == *s;
  float want = std::get<float>(expected);
  float got = Prefs::GetFloat(key, std::isnan(want) ? 0.0f : NAN);
  return std::isnan(want) ? std::isnan(got)
                          : std::bit_cast<uint32_t>(got) == std::bit_cast<uint32_t>(want);
}

// The broken stores moved aside, without SQLite's companion files.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(Prefs, TypedValuesRoundTripThroughTheFile) {
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"curr_level", 7},
      {"zero", 0},
      {"int_min", std::numeric_limits<int32_t>::min()},
      {"int_max", std::numeric_limits<int32_t>::max()},
      {"Money", 12.34f},
      {"tenth", 0.1f},
      {"negative_zero", -0.0f},
      {"denormal", 1e-40f},
      {"float_max", std::numeric_limits<float>::max()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"not_a_number", std::numeric_limits<float>::quiet_NaN()},
      {"first_start_day", std::string("Tuesday, 23 December 2025")},
      {"empty_text", std::string()},
      {"unicode", std::string("Ünïcødé ✓ 日本")},
      {"embedded_nul", std::string("a\0b", 3)},
      {"long_text", std::string(100000, 'x')},
      {"", std::string("the empty key")},
      {"'; DROP TABLE prefs; --", 1},
      {"timer_daily bonus \"quoted\"", std::string("x")},
  };
  TempDir dir;
  {
    OpenStore store(dir.path());
    for (const auto& [key, value] : cases) Write(key, value);
    for (const auto& [key, value] : cases)
      EXPECT_TRUE(ReadsBack(key, value)) << "before save: " << key;
    EXPECT_TRUE(Prefs::Save());
  }
  OpenStore reopened(dir.path());
  for (const auto& [key, value] : cases) EXPECT_TRUE(ReadsBack(key, value)) << "reopened: " << key;
}

// A key read with another kind than it holds reads as absent, as the game's engine always did.
TEST(Prefs, KindMismatchReadsTheDefault) {
  TempDir dir;
  {
    OpenStore store(dir.path());
    Prefs::SetInt("skin", 5);
    EXPECT_EQ(Prefs::GetFloat("skin", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("skin", "none"), "none");
    EXPECT_TRUE(Prefs::HasKey("skin"));
    Prefs::SetString("skin", "5");  // a write of another kind replaces the value
    EXPECT_EQ(Prefs::GetInt("skin", -1), -1);
    Prefs::SetFloat("Money", 2.0f);
    EXPECT_EQ(Prefs::GetInt("Money", 9), 9);
    Prefs::Save();
  }
  OpenStore reopened(dir.path());
  EXPECT_EQ(Prefs::GetString("skin", ""), "5");
  EXPECT_EQ(Prefs::GetInt("skin", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("Money", 0.0f), 2.0f);
}

TEST(Prefs, HasKeyDeleteKeyAndDeleteAllPersist) {
  TempDir dir;
  {
    OpenStore store(dir.path());
    EXPECT_FALSE(Prefs::HasKey("rateus_is_showed"));
    Prefs::SetInt("rateus_is_showed", 1);
    Prefs::SetInt("shop_item_unlocked_3", 1);
    Prefs::SetString("first_start_day", "today");
    EXPECT_TRUE(Prefs::HasKey("rateus_is_showed"));
    EXPECT_TRUE(store.scope.store().HasUnsavedChanges());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(store.scope.store().HasUnsavedChanges());

    Prefs::DeleteKey("shop_item_unlocked_3");
    Prefs::DeleteKey("never_written");
    EXPECT_FALSE(Prefs::HasKey("shop_item_unlocked_3"));
    EXPECT_TRUE(Prefs::Save());
  }
  {
    OpenStore store(dir.path());
    EXPECT_TRUE(Prefs::HasKey("rateus_is_showed"));
    EXPECT_FALSE(Prefs::HasKey("shop_item_unlocked_3"));
    EXPECT_EQ(Prefs::GetString("first_start_day", ""), "today");

    Prefs::DeleteAll();
    Prefs::SetInt("curr_level", 4);  // written after the clear, so it stays
    EXPECT_FALSE(Prefs::HasKey("rateus_is_showed"));
    EXPECT_TRUE(Prefs::Save());
  }
  OpenStore reopened(dir.path());
  EXPECT_FALSE(Prefs::HasKey("rateus_is_showed"));
  EXPECT_FALSE(Prefs::HasKey("first_start_day"));
  EXPECT_EQ(Prefs::GetInt("curr_level", 1), 4);
}

// A save that returned is on the disk even if the machine loses power next: the log is written
// ahead and synced at every commit, on a fresh file and on one opened again.
TEST(PrefsDurability, EveryOpenCommitsThroughAWriteAheadLogSyncedAtEachCommit) {
  TempDir dir;
  for (const char* open : {"fresh", "reopened"}) {
    SCOPED_TRACE(open);
    engine::SqlitePrefsStore::Opened opened = engine::SqlitePrefsStore::Open(dir / "prefs.db");
    ASSERT_TRUE(opened.store) << opened.error;
    const engine::SqlitePrefsStore::Durability durability = opened.store->durability();
    EXPECT_EQ(durability.journalMode, "wal");
    EXPECT_EQ(durability.synchronous, 2) << "synchronous must stay FULL";
    opened.store->Set("curr_level", 2);
    EXPECT_TRUE(opened.store->Save());
  }
}

// Runs `child` in a forked process; returns its wait status.
template <class Child>
int InChild(Child child) {
  pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(PrefsDurability, SavedValuesSurviveTheProcessDyingRightAfterSave) {
  struct Case {
    const char* name;
    void (*die)();
    int signal;
  };
  const Case cases[] = {
      {"SIGKILL", [] { raise(SIGKILL); }, SIGKILL},
      {"_exit", [] { _exit(0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    int status = InChild([&] {
      OpenStore store(dir.path());
      Prefs::SetInt("curr_level", 12);
      Prefs::SetFloat("Money", 3.25f);
      Prefs::SetString("first_start_day", "Monday");
      if (!Prefs::Save()) _exit(3);
      c.die();
    });
    if (c.signal) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LogCapture log;
    OpenStore reopened(dir.path());
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 12);
    EXPECT_EQ(Prefs::GetFloat("Money", 0), 3.25f);
    EXPECT_EQ(Prefs::GetString("first_start_day", ""), "Monday");
    EXPECT_TRUE(log.lines().empty());
  }
}

// Killed at a random moment among many saves: every save that returned is there, and the two
// keys of one save are never torn apart.
TEST(PrefsDurability, KillDuringSavesKeepsEveryAcknowledgedSave) {
  TempDir dir;
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(acks[0]);
    OpenStore store(dir.path());
    for (int32_t i = 1;; ++i) {
      Prefs::SetInt("counter", i);
      Prefs::SetString("echo", std::to_string(i));
      if (!Prefs::Save() || write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(acks[1]);
  int32_t acknowledged = 0, next = 0;
  while (acknowledged < 200 && read(acks[0], &next, sizeof next) == sizeof next)
    acknowledged = next;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(acks[0]);
  ASSERT_EQ(acknowledged, 200);

  LogCapture log;
  OpenStore reopened(dir.path());
  int counter = Prefs::GetInt("counter", 0);
  EXPECT_GE(counter, acknowledged);
  EXPECT_EQ(Prefs::GetString("echo", ""), std::to_string(counter));
  EXPECT_TRUE(log.lines().empty());
}

// A store file with enough rows to span many pages, closed cleanly.
void WriteRealStore(const fs::path& dir) {
  OpenStore store(dir);
  for (int i = 0; i < 300; ++i) Prefs::SetString("key_" + std::to_string(i), std::string(200, 'v'));
  Prefs::Save();
}

TEST(PrefsRecovery, BrokenFileIsMovedAsideAndPlayGoesOnFromDefaults) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir);
    bool movedAside;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& dir) {
         std::string bytes(4096, '\0');
         uint32_t x = 12345;
         for (char& b : bytes) b = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         WriteBytes(dir / "prefs.db", bytes);
       },
       true},
      {"text file", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", "curr_level=5\n"); },
       true},
      {"truncated store",
       [](const fs::path& dir) {
         WriteRealStore(dir);
         fs::resize_file(dir / "prefs.db", fs::file_size(dir / "prefs.db") / 2);
       },
       true},
      {"store cut inside its header",
       [](const fs::path& dir) {
         WriteRealStore(dir);
         fs::resize_file(dir / "prefs.db", 60);
       },
       true},
      // A process killed after a save leaves its last commits in prefs.db-wal; that log must go
      // with the broken file, or SQLite would replay it into the fresh store.
      {"garbage beside a live WAL",
       [](const fs::path& dir) {
         InChild([&] {
           WriteRealStore(dir);
           OpenStore store(dir);
           Prefs::SetInt("curr_level", 9);
           Prefs::Save();
           raise(SIGKILL);
         });
         ASSERT_TRUE(fs::exists(dir / "prefs.db-wal"));
         WriteBytes(dir / "prefs.db", "overwritten");
       },
       true},
      // A damaged b-tree page: the integrity check reports it over several lines.
      {"damaged page",
       [](const fs::path& dir) {
         WriteRealStore(dir);
         std::string bytes = ReadBytes(dir / "prefs.db");
         for (size_t i = 4096 + 8; i < 4096 + 40; ++i) bytes[i] = '\x7f';
         WriteBytes(dir / "prefs.db", bytes);
       },
       true},
      {"folder in its place",
       [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.db");
         WriteBytes(dir / "prefs.db" / "inside.txt", "kept");
       },
       true},
      {"another program's database",
       [](const fs::path& dir) {
         ExecSql(dir / "prefs.db", "CREATE TABLE scores (name, points);");
       },
       true},
      {"our version mark, another table layout",
       [](const fs::path& dir) {
         ExecSql(dir / "prefs.db", "CREATE TABLE prefs (key TEXT); PRAGMA user_version = 1;");
       },
       true},
      // SQLite reads a file of 0 or 1 byte as an empty database: nothing to keep, so it is used
      // as is, with a line in the log.
      {"empty file", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); }, false},
      {"one byte", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", "x"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.path());
    fs::path file = dir / "prefs.db";
    std::string original = fs::is_regular_file(file) ? ReadBytes(file) : "";
    std::vector<std::string> before;  // prefs.db and its companions, as "" / "-wal" / "-shm"
    for (const auto& entry : fs::directory_iterator(dir.path()))
      before.push_back(entry.path().filename().string().substr(std::string("prefs.db").size()));
    {
      LogCapture log;
      OpenStore store(dir.path());
      std::vector<fs::path> aside = MovedAside(dir.path());
      if (c.movedAside) {
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_TRUE(line.starts_with("PREFS: ")) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find("moved it to " + aside[0].string()), std::string::npos) << line;
        if (fs::is_directory(aside[0])) {
          EXPECT_EQ(ReadBytes(aside[0] / "inside.txt"), "kept");
        } else {
          EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file was changed";
        }
        for (const std::string& suffix : before)
          EXPECT_TRUE(fs::exists(aside[0].string() + suffix)) << "prefs.db" << suffix << " lost";
      } else {
        EXPECT_TRUE(aside.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0],
                  "PREFS: " + file.string() + " is empty; a new store starts in it");
      }
      EXPECT_FALSE(Prefs::HasKey("key_0"));
      EXPECT_EQ(Prefs::GetInt("curr_level", 1), 1);
      Prefs::SetInt("curr_level", 6);
      EXPECT_TRUE(Prefs::Save());
    }
    LogCapture log;
    OpenStore reopened(dir.path());
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 6);
    EXPECT_TRUE(log.lines().empty());
  }
}

// Stores damaged at random places: each opens or is moved aside whole, never a crash, and play
// then saves and reads back as on a fresh store.
TEST(PrefsRecovery, RandomlyDamagedImagesOpenOrAreKeptAside) {
  TempDir source;
  WriteRealStore(source.path());
  const std::string image = ReadBytes(source / "prefs.db");
  uint32_t x = 2024;
  auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  int movedAside = 0;
  constexpr int kImages = 120;
  for (int i = 0; i < kImages; ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    std::string bytes = image;
    for (uint32_t n = next() % 8 + 1; n > 0; --n) bytes[next() % bytes.size()] = char(next() >> 24);
    TempDir dir;
    WriteBytes(dir / "prefs.db", bytes);
    {
      LogCapture log;
      OpenStore store(dir.path());
      std::vector<fs::path> aside = MovedAside(dir.path());
      if (!aside.empty()) {
        ++movedAside;
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the kept file was changed";
        EXPECT_EQ(log.Matching("moved it to").size(), 1u);
      }
      Prefs::SetInt("curr_level", 6);
      EXPECT_TRUE(Prefs::Save());
    }
    OpenStore reopened(dir.path());
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 6);
  }
  // Damage in the header or a b-tree page is found: some images must have been kept aside.
  EXPECT_GT(movedAside, 0);
  std::printf("[          ] %d of %d damaged images kept aside, the rest opened\n", movedAside,
              kImages);
}

TEST(PrefsRecovery, TwoBrokenFilesInOneSecondAreBothKept) {
  TempDir dir;
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    WriteBytes(dir / "prefs.db", "broken " + std::to_string(i));
    OpenStore store(dir.path());
  }
  std::vector<fs::path> aside = MovedAside(dir.path());
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

TEST(PrefsRecovery, UnwritableDataDirectoryPlaysFromMemory) {
  TempDir dir;
  WriteBytes(dir / "file", "a file where a folder should be");
  LogCapture log;
  OpenStore store(dir / "file" / "ringfall");
  ASSERT_EQ(log.Matching("PREFS: ").size(), 1u);
  EXPECT_NE(log.lines()[0].find("memory"), std::string::npos) << log.lines()[0];
  Prefs::SetInt("curr_level", 3);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("curr_level", 1), 3);
}

TEST(PrefsRecovery, NoDataFolderPlaysFromMemoryAndWritesNothingHere) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  {
    LogCapture log;
    OpenStore store("");
    EXPECT_EQ(log.Matching("there is no data folder").size(), 1u);
    Prefs::SetInt("curr_level", 3);
    EXPECT_TRUE(Prefs::Save());
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The file is the player's to edit: a row that does not fit its kind reads as absent.
TEST(PrefsRecovery, HandEditedRowsOfTheWrongKindReadAsAbsent) {
  TempDir dir;
  {
    OpenStore store(dir.path());
    Prefs::SetInt("curr_level", 5);
    Prefs::SetInt("skin", 2);
    Prefs::SetInt("best_scores", 40);
    Prefs::Save();
  }
  ExecSql(dir / "prefs.db",
          "UPDATE prefs SET value = 'five' WHERE key = 'curr_level';"
          "UPDATE prefs SET value = 10000000000 WHERE key = 'skin';");
  LogCapture log;
  {
    OpenStore store(dir.path());
    EXPECT_FALSE(Prefs::HasKey("curr_level"));
    EXPECT_FALSE(Prefs::HasKey("skin"));
    EXPECT_EQ(Prefs::GetInt("best_scores", 0), 40);
    EXPECT_EQ(log.Matching("'curr_level'").size(), 1u);
    EXPECT_EQ(log.Matching("'skin'").size(), 1u);
    Prefs::SetInt("curr_level", 6);
    Prefs::Save();
  }
  OpenStore reopened(dir.path());
  EXPECT_EQ(Prefs::GetInt("curr_level", 1), 6);
}

// Another process holding the write lock: the save fails, keeps its changes and succeeds later.
TEST(PrefsStore, FailedSaveKeepsItsChangesForTheNextSave) {
  TempDir dir;
  OpenStore store(dir.path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  Prefs::SetInt("num_coins", 40);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(log.Matching("PREFS: cannot save").size(), 1u);
  EXPECT_TRUE(store.scope.store().HasUnsavedChanges());
  EXPECT_EQ(Prefs::GetInt("num_coins", 100), 40);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(store.scope.store().HasUnsavedChanges());
  auto reopened = engine::SqlitePrefsStore::Open(dir / "prefs.db");
  ASSERT_TRUE(reopened.store);
  EXPECT_EQ(reopened.store->Get("num_coins"), PrefValue(40));
}

// A store with progress in it, closed cleanly.
void WriteLevel(const fs::path& dir, int level) {
  OpenStore store(dir);
  Prefs::SetInt("curr_level", level);
  ASSERT_TRUE(Prefs::Save());
}

// Errors that say nothing about the file's bytes never cost the player their progress: the file
// stays where it is, and once the fault is gone the next launch reads it again.
TEST(PrefsFaults, ErrorsThatAreNotCorruptionKeepTheStore) {
  struct Case {
    const char* name;
    FaultyVfs::Faults faults;
    bool readsProgress;  // while the fault lasts
  };
  const Case cases[] = {
      {"shared memory cannot grow (full disk)", {.shmSize = true}, true},
      {"disk full", {.full = true}, true},
      {"read errors", {.readError = true}, false},
      {"cannot open", {.cantOpen = true}, false},
      {"write-protected file", {.readOnlyFile = true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteLevel(dir.path(), 7);
    const std::string original = ReadBytes(dir / "prefs.db");
    {
      FaultyVfs vfs;
      vfs.faults = c.faults;
      LogCapture log;
      OpenStore store(dir.path());
      EXPECT_TRUE(MovedAside(dir.path()).empty());
      EXPECT_TRUE(log.Matching("moved it").empty());
      EXPECT_EQ(Prefs::GetInt("curr_level", 1), c.readsProgress ? 7 : 1);
    }
    EXPECT_EQ(ReadBytes(dir / "prefs.db"), original);
    LogCapture log;
    OpenStore reopened(dir.path());
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 7);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
}

// Saves that fail keep their changes, say so once, and each later save tries again: the first
// one after the fault is gone writes everything.
TEST(PrefsFaults, FailingSavesRetryUntilTheStoreCanBeWritten) {
  const std::pair<const char*, FaultyVfs::Faults> cases[] = {
      {"disk full", {.full = true}},
      {"write-protected file", {.readOnlyFile = true}},
  };
  for (const auto& [name, faults] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteLevel(dir.path(), 7);
    FaultyVfs vfs;
    vfs.faults = faults;
    LogCapture log;
    {
      OpenStore store(dir.path());
      Prefs::SetInt("curr_level", 8);
      EXPECT_FALSE(Prefs::Save());
      Prefs::SetInt("num_coins", 40);
      EXPECT_FALSE(Prefs::Save());
      ASSERT_EQ(log.Matching("PREFS: cannot save").size(), 1u);
      EXPECT_EQ(log.Matching("each later save tries again").size(), 1u);

      vfs.faults = {};
      EXPECT_TRUE(Prefs::Save());
      EXPECT_FALSE(store.scope.store().HasUnsavedChanges());
    }
    OpenStore reopened(dir.path());
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 8);
    EXPECT_EQ(Prefs::GetInt("num_coins", 100), 40);
  }
}

// At exit nothing will try again: the log says what is lost, not that it is kept.
TEST(PrefsFaults, ClosingWithUnsavedChangesSaysTheyAreLost) {
  TempDir dir;
  WriteLevel(dir.path(), 7);
  FaultyVfs vfs;
  vfs.faults.full = true;
  LogCapture log;
  {
    OpenStore store(dir.path());
    Prefs::SetInt("curr_level", 8);
  }
  EXPECT_EQ(log.Matching("the changes since the last save are lost").size(), 1u);
  EXPECT_TRUE(log.Matching("kept").empty());
}

// A data folder on a read-only disk: play goes on from the stored values, also those still in
// the WAL of a killed game, and saves work again once the disk is writable.
TEST(PrefsFaults, ReadOnlyDiskPlaysFromTheStoredValues) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed after a save" : "closed cleanly");
    TempDir dir;
    ScratchMount disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a scratch tmpfs needs root; skipped";
    const fs::path data = dir / "disk" / "ringfall";
    if (killed) {
      InChild([&] {
        OpenStore store(data);
        Prefs::SetInt("curr_level", 7);
        Prefs::Save();
        raise(SIGKILL);
      });
      ASSERT_TRUE(fs::exists(data / "prefs.db-wal"));
    } else {
      WriteLevel(data, 7);
    }
    ASSERT_TRUE(disk.Remount(true));
    LogCapture log;
    {
      OpenStore store(data);
      EXPECT_EQ(Prefs::GetInt("curr_level", 1), 7);
      EXPECT_EQ(log.Matching("cannot be written").size(), 1u);
      EXPECT_TRUE(MovedAside(data).empty());
      Prefs::SetInt("curr_level", 8);
      EXPECT_FALSE(Prefs::Save());
      ASSERT_TRUE(disk.Remount(false));
      EXPECT_TRUE(Prefs::Save());
    }
    OpenStore reopened(data);
    EXPECT_EQ(Prefs::GetInt("curr_level", 1), 8);
  }
}

}  // namespace
