// Opening the player's store: a broken file is kept beside the new one, never deleted, and an
// unwritable folder still lets the session play.
#include <ctime>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "platform/files.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// SQLite's companions of a file: a WAL left behind would be replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Builds a stamp such as 20240305T070910Z: 16 characters, so the buffer has room to spare. It
// counts whole seconds, so two calls within one second give the same text and MoveAside has to
// number the names itself.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames `file` (and its companions) to the first free "<file>.corrupt-<stamp>[-n]".
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  std::error_code ec;
  std::string stamp = ".corrupt-" + UtcStamp();
  fs::path aside = PathWithSuffix(file, stamp);
  // A rename would silently replace an earlier kept file, so a taken name is passed over: the
  // second file of the same second ends in "-2", the third in "-3". Looking at the link itself
  // makes a dangling link count as taken too.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = PathWithSuffix(file, stamp + "-" + std::to_string(n));
  // The main file moves first. When that fails, its companions have not been touched and still sit
  // beside it.
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot move it aside: " + ec.message();
    return std::nullopt;
  }
  for (const char* companion : kCompanions) {
    // Each companion takes the new name plus its own suffix, such as
    // "prefs.db.corrupt-<stamp>-wal", so SQLite would still pair it with the database that was
    // moved.
    fs::path from = PathWithSuffix(file, companion);
    if (fs::exists(fs::symlink_status(from, ec)))
      fs::rename(from, PathWithSuffix(aside, companion), ec);
  }
  return aside;
}

std::unique_ptr<PrefsStore> InMemory(const std::string& why) {
  LogWarning("PREFS", why + "; settings are kept in memory for this session only");
  return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

// Tests the links themselves, not their targets, so a dangling link is refused as well, while a
// file that does not exist yet passes. The bare suffix stands for prefs.db itself.
std::string PrefsStoreRefusal(const fs::path& dataDir) {
  if (dataDir.empty()) return {};
  for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
    const fs::path file = PathWithSuffix(dataDir / "prefs.db", companion);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)))
      return file.string() + " is a symbolic link; the game keeps progress only in a plain " +
             "file of its data folder (remove the link)";
  }
  return {};
}

std::unique_ptr<PrefsStore> OpenPrefsStore(const fs::path& dataDir, DataDirLock* lock) {
  if (dataDir.empty())
    return InMemory("there is no data folder (no --data-dir, HOME or XDG_DATA_HOME)");
  std::string why;
  if (!Files::CreatePrivateFolders(dataDir, &why))
    return InMemory("cannot use the data directory " + dataDir.string() + " (" + why + ")");

  fs::path file = dataDir / "prefs.db";
  SqlitePrefsStore::Opened opened = SqlitePrefsStore::Open(file, lock);
  if (opened.store) return std::move(opened.store);
  // Only a file judged broken may be moved. Any other failure skips this block and leaves the file
  // in place.
  if (opened.failure == SqlitePrefsStore::Failure::BrokenFile) {
    std::string error;
    std::optional<fs::path> aside = MoveAside(file, error);
    if (!aside)
      return InMemory(file.string() + " is unreadable (" + opened.error + ") and " + error);
    LogWarning("PREFS", file.string() + " is unreadable (" + opened.error + "); moved it to " +
                            aside->string() + "; play goes on from defaults");
    // The path is free now, so this open creates a new database. It is tried once, and its result
    // replaces the first one, so the last message gives the reason of the second failure.
    opened = SqlitePrefsStore::Open(file, lock);
    if (opened.store) return std::move(opened.store);
  }
  return InMemory("cannot open " + file.string() + " (" + opened.error + ")");
}

}  // namespace engine
