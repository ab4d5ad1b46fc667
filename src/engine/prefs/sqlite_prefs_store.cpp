#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>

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

constexpr const char* kKindNames[] = {"int", "float", "string"};

SqlitePrefsStore::Failure Classify(int rc, bool fileExisted) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return SqlitePrefsStore::Failure::Unavailable;
    default:
      // Without a file there is nothing to move aside: the folder itself is the trouble.
      return fileExisted ? SqlitePrefsStore::Failure::BrokenFile
                         : SqlitePrefsStore::Failure::Unavailable;
  }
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
  int type = sqlite3_column_type(row, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
    return static_cast<float>(sqlite3_column_double(row, 2));
  // SQLite keeps a NaN as NULL.
  if (kind == "float" && type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (kind == "string" && type == SQLITE_TEXT) return ColumnString(row, 2);
  return std::nullopt;
}

}  // namespace

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (HasUnsavedChanges()) Save();
  // close_v2 waits for the statements, which are finalised after this body.
  sqlite3_close_v2(db_);
}

SqlitePrefsStore::Opened SqlitePrefsStore::Open(const fs::path& file) {
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status))
    return {nullptr, Failure::BrokenFile, "it is not a regular file"};

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return {nullptr, Classify(rc, existed), why};
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, file));
  sqlite3_extended_result_codes(db, 1);
  // Another instance of the game commits in well under a millisecond.
  sqlite3_busy_timeout(db, 500);

  std::string text;
  auto failed = [&](int code) { return Opened{nullptr, Classify(code, existed), text}; };
  // Only reads until the file is known to be ours: another program's file is kept as it was.
  if ((rc = QueryFirst(db, "PRAGMA quick_check", text)) != SQLITE_OK) return failed(rc);
  if (text != "ok") return {nullptr, Failure::BrokenFile, "integrity check: " + text};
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

  if ((rc = QueryFirst(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc);
  if (text != "wal") LogInfo("PREFS", "WAL journal unavailable here, using " + text);
  if ((rc = QueryFirst(db, "PRAGMA synchronous=FULL", text)) != SQLITE_OK) return failed(rc);
  if (fresh && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    text = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed(rc);
  }
  text = store->Prepare();
  if (text.empty()) text = store->LoadValues();
  if (!text.empty()) return {nullptr, Classify(sqlite3_errcode(db), existed), text};
  return {std::move(store), Failure::Unavailable, {}};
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
  if (!HasUnsavedChanges()) return true;
  if (WritePending()) {
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
  LogWarning("PREFS", "cannot save to " + file_.string() + " (" + why +
                          "); the changes are kept for the next save");
  return false;
}

bool SqlitePrefsStore::WritePending() {
  if (Run(begin_.get()) != SQLITE_DONE) return false;
  if (clearAll_ && Run(deleteAll_.get()) != SQLITE_DONE) return false;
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
    if (Run(statement) != SQLITE_DONE) return false;
  }
  return Run(commit_.get()) == SQLITE_DONE;
}

}  // namespace engine
