#include "engine/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/files/data_dir_lock.h"
#include "engine/prefs/stored_value.h"
#include "platform/files.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// user_version 1 marks a file as ours; a file of another layout is never reused.
constexpr const char* kCreateSchema = R"(
BEGIN;
CREATE TABLE prefs (
  key TEXT PRIMARY KEY NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),
  value
) WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;)";

constexpr const char* kCountColumns =
    "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')";

// The log is folded into the file once it holds 8 pages (a few saves), and cut back to 32 KB
// when it starts again, so it stays near 40 KB however long the game is played; a fold every
// save would cost two more syncs each.
constexpr const char* kBoundLog = "PRAGMA wal_autocheckpoint=8";
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=32768";

constexpr const char* kKindNames[] = {"int", "float", "string"};

// Only SQLite's own verdict on the file's bytes makes it broken. Every other error (I/O, a full
// disk, read-only, cannot open, locked) says nothing about the file, which must stay where it is.
SqlitePrefsStore::Failure Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SqlitePrefsStore::Failure::BrokenFile;
    default:
      return SqlitePrefsStore::Failure::Unavailable;
  }
}

// A file: URI that reads the file as it is, without the locks and WAL index a read-only folder
// cannot hold. Every byte but the plain ones is escaped, so no path can add a URI parameter.
std::string ImmutableUri(const fs::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// SQLite's integrity report spans lines; a log entry is one.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// First column of the first row of `sql` (a pragma, a count); empty when there is no row.
int QueryFirst(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    out = text ? reinterpret_cast<const char*>(text) : "";
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) out = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc;
}

// One run of a prepared statement, left ready for the next.
int Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

std::string ColumnString(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

std::optional<PrefValue> ReadRow(sqlite3_stmt* row, std::string_view kind) {
  const auto named = std::find(std::begin(kKindNames), std::end(kKindNames), kind);
  if (named == std::end(kKindNames)) return std::nullopt;
  StoredRaw raw;
  switch (sqlite3_column_type(row, 2)) {
    case SQLITE_INTEGER:
      raw = static_cast<int64_t>(sqlite3_column_int64(row, 2));
      break;
    case SQLITE_FLOAT:
      raw = sqlite3_column_double(row, 2);
      break;
    case SQLITE_TEXT:
      raw = ColumnString(row, 2);
      break;
    case SQLITE_NULL:
      break;
    default:
      return std::nullopt;
  }
  return ReadStoredValue(static_cast<PrefKind>(named - std::begin(kKindNames)), std::move(raw));
}

// The file's device and inode; zero when it is not there.
auto IdentityOf(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) info = {};
  return std::pair{static_cast<unsigned long long>(info.st_dev),
                   static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

fs::path PathWithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (HasUnsavedChanges()) Commit(true);
  // close_v2 waits for the statements, which are finalised after this body.
  sqlite3_close_v2(db_);
}

SqlitePrefsStore::Opened SqlitePrefsStore::Open(const fs::path& file, DataDirLock* folderLock) {
  Opened opened = OpenFile(file);
  if (opened.store) opened.store->folderLock_ = folderLock;
  return opened;
}

SqlitePrefsStore::Opened SqlitePrefsStore::OpenFile(const fs::path& file) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(file, ec);
  if (fs::is_symlink(status))
    return {nullptr, Failure::Unavailable, "it is a symbolic link, which the store never follows"};
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status))
    return {nullptr, Failure::BrokenFile, "it is not a regular file"};
  // SQLite takes a file of 0 or 1 byte for a new database; say so, as nothing is there to keep.
  if (existed && fs::file_size(file, ec) <= 1 && !ec)
    LogWarning("PREFS", file.string() + " is empty; a new store starts in it");

  Opened opened = Connect(file, Access::ReadWrite);
  if (opened.store || opened.failure == Failure::BrokenFile || !existed) {
    if (opened.store && opened.store->readOnly_)
      LogWarning("PREFS", file.string() + " cannot be written; play goes on from its values and " +
                              "each save tries again");
    return opened;
  }
  Opened readOnly = ConnectReadOnly(file);
  if (!readOnly.store) return opened;
  LogWarning("PREFS", file.string() + " cannot be written (" + opened.error +
                          "); play goes on from its values and each save tries again");
  return readOnly;
}

SqlitePrefsStore::Opened SqlitePrefsStore::ConnectReadOnly(const fs::path& file) {
  // A read-only folder or disk still holds the player's progress: read it as it is. Without a
  // WAL beside it, or with an empty one (a failed open leaves one), the file is the whole store.
  Opened opened = Connect(file, Access::ReadOnly);
  std::error_code ec;
  const uintmax_t walBytes = fs::file_size(PathWithSuffix(file, "-wal"), ec);
  if (!opened.store && (ec || walBytes == 0)) opened = Connect(file, Access::Immutable);
  return opened;
}

SqlitePrefsStore::Opened SqlitePrefsStore::Connect(const fs::path& file, Access access) {
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  std::string name = file.string();
  if (access == Access::ReadWrite) {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Progress is the player's alone; SQLite gives its log and index the file's mode.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
  }
  if (access != Access::ReadWrite) flags |= SQLITE_OPEN_READONLY;
  if (access == Access::Immutable) {
    flags |= SQLITE_OPEN_URI;
    name = ImmutableUri(file);
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return {nullptr, Classify(rc), why};
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, file));
  const auto [device, inode] = IdentityOf(file);
  store->identity_ = {device, inode};
  sqlite3_extended_result_codes(db, 1);
  // Another instance of the game commits in well under a millisecond.
  sqlite3_busy_timeout(db, 500);
  // Also true when SQLite fell back to reading a write-protected file.
  store->readOnly_ = sqlite3_db_readonly(db, "main") == 1;

  std::string text;
  auto failed = [&](int code) { return Opened{nullptr, Classify(code), text}; };
  // Only reads until the file is known to be ours: another program's file is kept as it was.
  if ((rc = QueryFirst(db, "PRAGMA quick_check", text)) != SQLITE_OK) return failed(rc);
  if (text != "ok") return {nullptr, Failure::BrokenFile, "integrity check: " + OneLine(text)};
  std::string version, tables, columns;
  if ((rc = QueryFirst(db, "PRAGMA user_version", version)) != SQLITE_OK) return failed(rc);
  if ((rc = QueryFirst(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
    return failed(rc);
  if ((rc = QueryFirst(db, kCountColumns, columns)) != SQLITE_OK) return failed(rc);
  bool fresh = version == "0" && tables == "0";
  if (!fresh && (version != "1" || columns != "3")) {
    return {nullptr, Failure::BrokenFile,
            "not a preference store (schema version " + version + ", " + tables +
                " schema entries, " + columns + " of the 3 columns of prefs)"};
  }
  if (store->readOnly_) {
    // Nothing is written through this connection: a save connects again (Reconnect).
    text = fresh ? "" : store->LoadValues();
    if (!text.empty()) return failed(sqlite3_errcode(db));
    return {std::move(store), Failure::Unavailable, {}};
  }

  if ((rc = QueryFirst(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc);
  if (text != "wal") LogInfo("PREFS", "WAL journal unavailable here, using " + text);
  if ((rc = QueryFirst(db, "PRAGMA synchronous=FULL", text)) != SQLITE_OK) return failed(rc);
  if ((rc = QueryFirst(db, kBoundLog, text)) != SQLITE_OK) return failed(rc);
  if ((rc = QueryFirst(db, kLogSizeLimit, text)) != SQLITE_OK) return failed(rc);
  if (fresh && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    text = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed(rc);
  }
  // The layout was checked above: a statement that does not prepare means another schema.
  text = store->Prepare();
  if (!text.empty()) return {nullptr, Failure::BrokenFile, text};
  text = store->LoadValues();
  if (!text.empty()) return failed(sqlite3_errcode(db));
  // A log left by a killed game, or one that a full disk kept from being folded in, is given
  // back now; where the disk cannot take the pages yet, the first save tries again.
  store->TruncateLog();
  return {std::move(store), Failure::Unavailable, {}};
}

void SqlitePrefsStore::Reconnect() {
  // SQLite shares one WAL index per file within a process: a read-only connection still open
  // would keep the new one read-only too.
  AdoptConnectionOf(nullptr);
  Opened opened = Connect(file_, Access::ReadWrite);
  if (!opened.store) opened = ConnectReadOnly(file_);
  if (opened.store) AdoptConnectionOf(opened.store.get());
}

void SqlitePrefsStore::AdoptConnectionOf(SqlitePrefsStore* other) {
  Statement* mine[] = {&begin_, &commit_, &rollback_, &replace_, &delete_, &deleteAll_};
  if (!other) {
    for (Statement* statement : mine) statement->reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = true;
    return;
  }
  Statement* theirs[] = {&other->begin_,   &other->commit_, &other->rollback_,
                         &other->replace_, &other->delete_, &other->deleteAll_};
  for (size_t i = 0; i < std::size(mine); ++i) std::swap(*mine[i], *theirs[i]);
  std::swap(db_, other->db_);
  identity_ = other->identity_;
  readOnly_ = other->readOnly_;
}

std::string SqlitePrefsStore::Prepare() {
  auto prepare = [this](Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    bool ok = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == 0;
    statement.reset(raw);
    return ok;
  };
  bool ok =
      prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
      prepare(rollback_, "ROLLBACK") &&
      prepare(replace_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)") &&
      prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
      prepare(deleteAll_, "DELETE FROM prefs");
  return ok ? "" : std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
}

std::string SqlitePrefsStore::LoadValues() {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr) != 0)
    return std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
  Statement rows(raw);
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = ColumnString(raw, 0);
    std::optional<PrefValue> value = ReadRow(raw, ColumnString(raw, 1));
    // A hand-edited row that does not fit its kind reads as absent; the next write replaces it.
    if (value) {
      values_.insert_or_assign(std::move(key), std::move(*value));
    } else {
      LogWarning("PREFS", "ignoring the value of '" + key + "' in " + file_.string() +
                              ": it does not fit its kind");
    }
  }
  return rc == SQLITE_DONE ? "" : std::string(sqlite3_errmsg(db_));
}

std::optional<PrefValue> SqlitePrefsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqlitePrefsStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePrefsStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

SqlitePrefsStore::Durability SqlitePrefsStore::durability() const {
  Durability d;
  std::string synchronous;
  if (QueryFirst(db_, "PRAGMA journal_mode", d.journalMode) != SQLITE_OK) d.journalMode.clear();
  if (QueryFirst(db_, "PRAGMA synchronous", synchronous) == SQLITE_OK)
    d.synchronous = std::atoi(synchronous.c_str());
  return d;
}

bool SqlitePrefsStore::Save() {
  return Commit(false);
}

bool SqlitePrefsStore::InItsFolder() const {
  const auto [device, inode] = IdentityOf(file_);
  return device == identity_.device && inode == identity_.inode;
}

bool SqlitePrefsStore::MakeFolderAgain(std::string& why) {
  const fs::path folder = file_.parent_path();
  if (!failing_)
    LogWarning("PREFS", folder.string() + " was removed or replaced while the game ran; it is " +
                            "made again with a new store of this session's values");
  if (!Files::CreatePrivateFolders(folder, &why)) return false;
  if (folderLock_ && !folderLock_->Retake()) {
    why = folderLock_->reason();
    return false;
  }
  // The old file is gone from the folder: a new one takes every value.
  AdoptConnectionOf(nullptr);
  clearAll_ = true;
  for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
  return true;
}

bool SqlitePrefsStore::Commit(bool closing) {
  if (!HasUnsavedChanges()) return true;
  std::string why = "it cannot be written";
  const bool inFolder = InItsFolder() || MakeFolderAgain(why);
  if (inFolder && readOnly_) Reconnect();
  if (inFolder && !readOnly_ && WriteOrReclaim(why)) {
    pending_.clear();
    clearAll_ = false;
    if (std::exchange(failing_, false)) LogInfo("PREFS", "saving to " + file_.string() + " again");
    return true;
  }
  // Once a save fails, later ones fail alike until one succeeds: one line for the lot.
  if (closing) {
    LogWarning("PREFS", "cannot save to " + file_.string() + " (" + why +
                            "); the changes since the last save are lost");
  } else if (!std::exchange(failing_, true)) {
    LogWarning("PREFS", "cannot save to " + file_.string() + " (" + why +
                            "); the changes are kept and each later save tries again");
  }
  return false;
}

bool SqlitePrefsStore::WriteOrReclaim(std::string& why) {
  // True when written; else rolled back, with SQLite's reason in `why`.
  const auto attempt = [&] {
    if (WritePending()) return true;
    why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
    return false;
  };
  if (attempt()) return true;
  // A full disk: the log of earlier saves may hold the room this one needs.
  return lastErrorFull_ && TruncateLog() && attempt();
}

bool SqlitePrefsStore::TruncateLog() {
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
         SQLITE_OK;
}

bool SqlitePrefsStore::WritePending() {
  lastErrorFull_ = false;
  const auto ran = [this](sqlite3_stmt* statement) {
    const int rc = Run(statement);
    lastErrorFull_ = (rc & 0xff) == SQLITE_FULL;
    return rc == SQLITE_DONE;
  };
  if (!ran(begin_.get())) return false;
  if (clearAll_ && !ran(deleteAll_.get())) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? replace_.get() : delete_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(statement, 2, kKindNames[value->index()], -1, SQLITE_STATIC);
      if (const int32_t* i = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_int(statement, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_double(statement, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (!ran(statement)) return false;
  }
  return ran(commit_.get());
}

}  // namespace engine
