// The data directory, the content folder, safe resource names and plain POSIX file I/O.
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <utility>

#include "engine/files/data_dir.h"
#include "engine/files/file_sync.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

// Guards the override and the set of reported folders; the sync call is atomic and needs no lock.
std::mutex dataDirMutex;
fs::path dataDirOverride;
std::set<fs::path> dataDirsReported;
std::atomic<engine::SyncCall> syncCall{&fsync};

int Sync(int fd) {
  return syncCall.load()(fd);
}

std::string Errno() {
  return std::strerror(errno);
}

// An unset or empty HOME falls back to the user's password entry, and null means that neither
// exists. The entry's text belongs to the C library and may be overwritten by a later lookup, so
// copy it soon.
const char* HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : nullptr;
}

// write may take only part of the text, so the loop drops what was taken and goes on with the
// rest. An interrupted call is tried again; after another error errno still tells the caller why.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool CreateFolders(const fs::path& dir) {
  std::string why;
  if (Files::CreatePrivateFolders(dir, &why)) return true;
  LogWarning("FILES", "cannot create folder " + dir.string() + ": " + why);
  return false;
}

// The rename is durable only once the folder holding the new name is synced.
void SyncFolder(const fs::path& dir) {
  // A bare file name has an empty parent path, which means the current folder.
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd);
  close(fd);
}

// The name is checked before it is joined: an absolute name would replace `dir` altogether, and
// ".." would climb out of it.
std::optional<fs::path> SafeJoin(const fs::path& dir, std::string_view name) {
  if (!Files::IsSafeName(name)) {
    LogWarning("FILES", "refusing the resource name '" + std::string(name) +
                            "': only relative names of letters, digits, '_', '-', '.' and '/'");
    return std::nullopt;
  }
  return dir / fs::path(name);
}

}  // namespace

namespace engine {

fs::path SetDataDir(const fs::path& dir) {
  std::error_code ec;
  // An empty path must stay empty, since DataDir reads that as no override. If the absolute path
  // cannot be found, `dir` is stored as it was given.
  fs::path absolute = dir.empty() ? dir : fs::absolute(dir, ec);
  std::lock_guard lock(dataDirMutex);
  return std::exchange(dataDirOverride, ec ? dir : absolute.lexically_normal());
}

SyncCall SetSyncCall(SyncCall call) {
  return syncCall.exchange(call ? call : &fsync);
}

fs::path DataDirFromEnvironment(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "ringfall";
  if (home && *home) return fs::path(home) / ".local" / "share" / "ringfall";
  return {};
}

}  // namespace engine

namespace Files {

// The override is copied under the lock, which is released before the folder work. The path comes
// back even when its folder could not be made; it is empty only when neither an override nor the
// environment gives one.
fs::path DataDir() {
  fs::path dir;
  {
    std::lock_guard lock(dataDirMutex);
    dir = dataDirOverride;
  }
  if (dir.empty()) dir = engine::DataDirFromEnvironment(std::getenv("XDG_DATA_HOME"), HomeDir());
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return dir;
  std::string why;
  if (!CreatePrivateFolders(dir, &why)) {
    std::lock_guard lock(dataDirMutex);
    // insert reports true only for a new entry, so a folder that keeps failing is logged once, not
    // on every call.
    if (dataDirsReported.insert(dir).second)
      LogWarning("FILES", "cannot create the data directory " + dir.string() + ": " + why);
  }
  return dir;
}

bool CreatePrivateFolders(const fs::path& dir, std::string* why) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return true;
  fs::path made;
  // Makes each missing level in turn: for /a/b it tries /, /a and /a/b. Folders already there keep
  // their mode. EEXIST is let through because another process may have just made the level; the
  // check after the loop catches a file at the last one.
  for (const fs::path& part : dir) {
    made /= part;
    if (fs::is_directory(made, ec) || mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    if (why) *why = Errno();
    return false;
  }
  if (fs::is_directory(dir, ec)) return true;
  if (why) *why = "a file of that name is in the way";
  return false;
}

// The running program's own folder, read from Linux's /proc link, so that data beside the program
// is found from any working directory. If the link cannot be read, the working directory is used.
fs::path ProgramDir() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && program.has_parent_path()) return program.parent_path();
  return fs::current_path(ec);
}

fs::path ContentDir() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("RINGFALL_CONTENT_DIR"); dir && *dir) return dir;
  return ProgramDir() / "data";
}

fs::path FontDir() {
  if (const char* dir = std::getenv("RINGFALL_FONT_DIR"); dir && *dir) return dir;
  return ProgramDir() / "fonts";
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // Checks the parts between slashes one by one: "ui/a.png" gives "ui" and "a.png", while "a//b"
  // fails on its empty part and "a/../b" on "..".
  while (start <= name.size()) {
    size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.';
      if (!plain) return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> DataPath(std::string_view name) {
  fs::path dir = DataDir();
  // Without this test the name would be joined to an empty path and land in the working directory.
  if (dir.empty()) return std::nullopt;
  return SafeJoin(dir, name);
}

std::optional<fs::path> ContentPath(std::string_view name) {
  return SafeJoin(ContentDir(), name);
}

// Uses a larger unit only when it divides evenly, so the text is exact: 2097152 gives "2 MB", 2048
// gives "2 KB" and 1536 gives "1536 bytes".
std::string SizeText(size_t bytes) {
  if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

Result<std::string> ReadTextFile(const fs::path& path, size_t maxBytes) {
  // Without O_NONBLOCK a FIFO would wait for a writer here.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Lets the caller tell a file that does not exist from one that is there but cannot be opened.
    bool missing = errno == ENOENT;
    return Result<std::string>::Fail("cannot open " + path.string() + ": " + Errno(), missing);
  }
  struct stat info {};
  std::string refusal;
  // Asks about the open descriptor rather than the path, so the file checked is the file read even
  // if the name is moved to another meanwhile.
  if (fstat(fd, &info) != 0) {
    refusal = "cannot read " + path.string() + ": " + Errno();
  } else if (!S_ISREG(info.st_mode)) {
    refusal = "cannot read " + path.string() + ": only a regular file is read";
  } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    refusal = path.string() + " is larger than " + SizeText(maxBytes) + "; not read";
  }
  if (!refusal.empty()) {
    close(fd);
    return Result<std::string>::Fail(refusal);
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::string why = "cannot read " + path.string() + ": " + Errno();
      close(fd);
      return Result<std::string>::Fail(why);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // A file that grows while read is held to the same bound.
    if (text.size() > maxBytes) {
      close(fd);
      return Result<std::string>::Fail(path.string() + " is larger than " + SizeText(maxBytes) +
                                       "; not read");
    }
  }
  close(fd);
  return Result<std::string>::Ok(std::move(text));
}

// Writes a temporary file beside the target and renames it over the old one, so a reader finds
// either the old text or the new, never a part. The rename needs both names on one file system,
// which sharing the folder gives.
bool WriteTextFile(const fs::path& path, std::string_view text, unsigned mode) {
  static std::atomic<unsigned> serial{0};
  fs::path dir = path.parent_path();
  if (!CreateFolders(dir)) return false;
  fs::path temp = path;
  // The process id and the counter keep writers in different processes and threads apart, as in
  // "save.tmp-812-0" and "save.tmp-812-1"; O_EXCL refuses a name that is already taken.
  temp += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);

  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    LogWarning("FILES", "cannot write " + path.string() + ": " + Errno());
    return false;
  }
  std::string why;
  // The contents are synced before the rename; otherwise a crash could leave the new name on a
  // file whose text never reached the disk. `why` keeps the first failure, and any failure stops
  // the rename.
  if (!WriteAll(fd, text) || Sync(fd) != 0) why = Errno();
  if (close(fd) != 0 && why.empty()) why = Errno();
  if (why.empty() && rename(temp.c_str(), path.c_str()) != 0) why = Errno();
  if (!why.empty()) {
    unlink(temp.c_str());
    LogWarning("FILES", "cannot write " + path.string() + ": " + why);
    return false;
  }
  SyncFolder(dir);
  return true;
}

// Adds to the file in place, without a temporary file or a sync, so a failed call may leave part
// of the text behind. A caller that passes `why` gets the reason there and nothing is logged here.
bool AppendTextFile(const fs::path& path, std::string_view text, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why)
      *why = reason;
    else
      LogWarning("FILES", "cannot append to " + path.string() + ": " + reason);
    return false;
  };
  std::string folderWhy;
  if (!CreatePrivateFolders(path.parent_path(), &folderWhy))
    return fail("cannot create its folder: " + folderWhy);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Errno());
  const bool ok = WriteAll(fd, text);
  // Taken before close, which may change errno.
  const std::string reason = ok ? "" : Errno();
  close(fd);
  return ok || fail(reason);
}

bool CanWrite(const fs::path& path, std::string& why) {
  std::error_code ec;
  const bool existed = fs::exists(path, ec);
  // Append mode creates a missing file but leaves the contents of an existing one alone.
  std::ofstream file(path, std::ios::app);
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  file.close();
  // Removes only a file that this test itself created.
  if (!existed) fs::remove(path, ec);
  return true;
}

}  // namespace Files
