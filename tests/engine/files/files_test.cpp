// Files: where the data directory is, safe resource names, atomic writes.
#include "platform/files.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/files/data_dir.h"
#include "engine/files/file_sync.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, ResourceNamesStayInsideTheirFolder) {
  for (const char* name : {"levels.json", "ui/texts.json", "a-b_c.1", "remote.cache.json"})
    EXPECT_TRUE(Files::IsSafeName(name)) << name;
  // Refused are dot segments at any depth, absolute paths, empty segments, and characters such as
  // backslash, colon, space, newline and tilde.
  for (const char* name : {"", ".", "..", "../levels.json", "ui/../../x", "/etc/passwd", "ui//x",
                           "ui/", "./x", "ui\\..\\x", "C:x", "a b", "levels.json\n", "~/x"})
    EXPECT_FALSE(Files::IsSafeName(name)) << name;
  // The explicit length keeps the NUL inside the name; a plain literal would end at it and test
  // only "a".
  EXPECT_FALSE(Files::IsSafeName(std::string("a\0b", 3)));
}

TEST(Files, DataDirectoryFollowsTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG folder wins. Empty, null and relative values all fall back to the home folder,
  // and with neither there is no folder at all, told by an empty path.
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/ringfall"},
      {"", "/home/p", "/home/p/.local/share/ringfall"},
      {nullptr, "/home/p", "/home/p/.local/share/ringfall"},
      {"relative/dir", "/home/p", "/home/p/.local/share/ringfall"},  // XDG: relative is ignored
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::DataDirFromEnvironment(c.xdg, c.home), fs::path(c.expected))
        << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
}

class FilesInTempDir : public ::testing::Test {
 protected:
  // The folder set by a test holds for the whole process, so it is cleared here, while dir_ still
  // exists, and the next test does not inherit it.
  void TearDown() override { engine::SetDataDir({}); }
  TempDir dir_;
};

TEST_F(FilesInTempDir, DataDirectoryIsCreatedOnDemand) {
  engine::SetDataDir(dir_ / "nested" / "ringfall");
  // Setting the folder creates nothing; the DataDir() call below makes it, with its missing
  // parent.
  EXPECT_FALSE(fs::exists(dir_ / "nested"));
  EXPECT_EQ(Files::DataDir(), dir_ / "nested" / "ringfall");
  EXPECT_TRUE(fs::is_directory(dir_ / "nested" / "ringfall"));
  EXPECT_EQ(Files::DataPath("analytics.jsonl"), dir_ / "nested" / "ringfall" / "analytics.jsonl");
  EXPECT_EQ(Files::DataPath("../prefs.db"), std::nullopt);

  fs::path cwd = fs::current_path();
  // The working directory is changed only around SetDataDir and put back before DataDir() is
  // asked, so a path resolved late would land under the old directory and fail the check.
  fs::current_path(dir_.path());
  engine::SetDataDir("relative-data");  // --data-dir as typed: made absolute at once
  fs::current_path(cwd);
  EXPECT_EQ(Files::DataDir(), dir_ / "relative-data");
}

TEST_F(FilesInTempDir, WritesReplaceTheWholeFileAndLeaveNoTemporaries) {
  fs::path file = dir_ / "cache" / "remote_settings.json";
  // The cache folder does not exist yet, so the write has to make it. The first text is the longer
  // one on purpose: overwriting in place without truncating would leave "second and longer".
  ASSERT_TRUE(Files::WriteTextFile(file, "first, and longer"));
  ASSERT_TRUE(Files::WriteTextFile(file, "second"));
  EXPECT_EQ(*Files::ReadTextFile(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "cache"), {}), 1);

  // A folder already has the target's name, so a file cannot be renamed over it. The write must
  // fail with one log line, leave the folder alone and clean up its temporary file.
  fs::create_directory(dir_ / "taken");
  LogCapture log;
  EXPECT_FALSE(Files::WriteTextFile(dir_ / "taken", "x"));
  EXPECT_EQ(log.Matching("FILES: cannot write").size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 2);  // cache, taken
}

// Each sync seen while it is installed: what was synced, and what the file being replaced
// held at that moment.
class SyncWatch {
 public:
  struct Seen {
    bool folder;
    std::string synced;  // a file's bytes, or a folder's path
    std::string target;  // the replaced file's bytes at the time of the sync
    bool operator==(const Seen&) const = default;
  };
  // Installs the call for the lifetime of the watch. By default syncs are recorded and still
  // carried out; a test can pass a call of its own that fails instead. The record is emptied first
  // because it is static and would still hold an earlier watch's entries.
  SyncWatch(fs::path target, engine::SyncCall call = &Record) {
    target_ = std::move(target);
    seen_.clear();
    previous_ = engine::SetSyncCall(call);
  }
  ~SyncWatch() { engine::SetSyncCall(previous_); }
  const std::vector<Seen>& seen() const { return seen_; }

  // Gets only a descriptor, so it asks fstat whether it is a folder and reads its path from the
  // link in /proc/self/fd. The target is read at this very moment, which is what shows whether the
  // rename has happened yet; a target that cannot be read is recorded as empty. The real fsync at
  // the end lets the write go on as usual.
  static int Record(int fd) {
    struct stat st {};
    fstat(fd, &st);
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
    const bool folder = S_ISDIR(st.st_mode);
    Result<std::string> bytes = Files::ReadTextFile(path);
    Result<std::string> target = Files::ReadTextFile(target_);
    seen_.push_back({folder, folder ? path.string() : bytes ? *bytes : "", target ? *target : ""});
    return fsync(fd);
  }

 private:
  // Static because Record has no object to work on; hence only one watch can be in use at a time.
  static inline fs::path target_;
  static inline std::vector<Seen> seen_;
  engine::SyncCall previous_;
};

// The new text is on the disk before it takes the file's name, and the name is on the disk
// once the write returns: a crash at any point leaves the old file or the new, both whole.
TEST_F(FilesInTempDir, AtomicWritesSyncTheFileBeforeTheRenameAndTheFolderAfter) {
  const fs::path file = dir_ / "remote_settings_cache.json";
  // Written before the watch is installed, so its own syncs are not in the record.
  ASSERT_TRUE(Files::WriteTextFile(file, "old"));
  SyncWatch watch(file);
  ASSERT_TRUE(Files::WriteTextFile(file, "new"));
  // The file's sync sees "old" under the final name, so the rename has not happened; the folder's
  // sync sees "new", so it has. Swapping either step changes an entry and fails the comparison.
  EXPECT_EQ(watch.seen(), (std::vector<SyncWatch::Seen>{{false, "new", "old"},
                                                        {true, dir_.path().string(), "new"}}));
}

TEST_F(FilesInTempDir, AFailedSyncFailsTheWriteAndKeepsTheOldFile) {
  const fs::path file = dir_ / "remote_settings_cache.json";
  ASSERT_TRUE(Files::WriteTextFile(file, "old"));
  // Fails the way fsync does, with -1 and errno set. The file's sync comes first, so the write has
  // to stop before the rename and the old text stays.
  SyncWatch watch(file, [](int) {
    errno = EIO;
    return -1;
  });
  LogCapture log;
  EXPECT_FALSE(Files::WriteTextFile(file, "new"));
  EXPECT_EQ(log.Matching("FILES: cannot write").size(), 1u);
  EXPECT_EQ(*Files::ReadTextFile(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1) << "a temporary was left";
}

// notFound is set only for the absent file; a folder in its place is an error of another kind, and
// its message names the path.
TEST_F(FilesInTempDir, ReadsTellMissingFromBroken) {
  Result<std::string> missing = Files::ReadTextFile(dir_ / "absent.json");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.notFound);
  Result<std::string> folder = Files::ReadTextFile(dir_.path());
  EXPECT_FALSE(folder);
  EXPECT_FALSE(folder.notFound);
  EXPECT_NE(folder.error.find(dir_.path().string()), std::string::npos) << folder.error;
}

// Files that are not files never hang a read or grow it without end.
TEST_F(FilesInTempDir, OnlyRegularFilesWithinTheirBoundAreRead) {
  // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero has no end, so both
  // must be turned away by their kind and not by reading them.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  ASSERT_TRUE(Files::WriteTextFile(dir_ / "big", std::string(2000, 'x')));
  struct Case {
    fs::path path;
    size_t bound;
    const char* says;
  };
  const Case cases[] = {
      {dir_ / "fifo", 1000, "only a regular file"},
      {"/dev/zero", 1000, "only a regular file"},
      {dir_.path(), 1000, "only a regular file"},
      {dir_ / "big", 1024, "larger than 1 KB"},
  };
  for (const Case& c : cases) {
    Result<std::string> read = Files::ReadTextFile(c.path, c.bound);
    ASSERT_FALSE(read) << c.path;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << read.error;
  }
  // The bound is inclusive: 2000 bytes pass a bound of 2000, while the same file failed at 1024
  // above.
  EXPECT_TRUE(Files::ReadTextFile(dir_ / "big", 2000));
}

TEST_F(FilesInTempDir, WithoutADataFolderNothingHasAPath) {
  engine::SetDataDir({});
  const char* home = std::getenv("HOME");
  // Copied before unsetenv, since the pointer from getenv may not stay valid once the environment
  // changes.
  const std::string saved = home ? home : "";
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  if (Files::DataDir().empty()) {
    EXPECT_EQ(Files::DataPath("analytics.jsonl"), std::nullopt);
  }
  if (home) setenv("HOME", saved.c_str(), 1);
}

TEST_F(FilesInTempDir, AppendsAddLinesInOrder) {
  fs::path file = dir_ / "logs" / "analytics.jsonl";
  // Neither the folder nor the file exists yet, so the first append creates both.
  ASSERT_TRUE(Files::AppendTextFile(file, "{\"a\":1}\n"));
  ASSERT_TRUE(Files::AppendTextFile(file, "{\"b\":2}\n"));
  EXPECT_EQ(*Files::ReadTextFile(file), "{\"a\":1}\n{\"b\":2}\n");
}

}  // namespace
