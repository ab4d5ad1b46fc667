// The player's preference store on disk: one SQLite file, table `prefs` (key, kind, value).
// WAL journal with synchronous=FULL: each Save is one transaction that is durable once it
// returns, at the cost of one fsync of the log. The log is folded into the file every few saves
// and kept small, so a small disk holds the store; a full disk gets the log's room back first.
// Every value is also held in memory, so reads never touch the disk.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DataDirLock;

/// `path` with `suffix` appended: a file's SQLite companions ("prefs.db" + "-wal").
std::filesystem::path PathWithSuffix(const std::filesystem::path& path, std::string_view suffix);

class SqlitePrefsStore final : public PrefsStore {
 public:
  enum class Failure {
    /// The file exists but is no readable store of ours: move it aside and start afresh.
    BrokenFile,
    /// The store cannot be used now (an I/O error, disk full, cannot open, locked): leave the
    /// file be.
    Unavailable,
  };
  struct Opened {
    std::unique_ptr<SqlitePrefsStore> store;
    Failure failure = Failure::Unavailable;
    /// Why `store` is null, for the log.
    std::string error;
  };

  /// Opens `file`, or creates it (0600) with our schema, and reads every value; a symbolic
  /// link is never followed. A file that cannot be written is opened read-only (logged).
  /// `folderLock` (may be null) is the lock of the file's folder, taken again when the folder
  /// is made anew. BrokenFile only for a verified corruption: SQLite
  /// finds it damaged or no database, the integrity check fails, or its schema is not ours. No
  /// recovery here: the caller decides what a failure means (OpenPrefsStore).
  static Opened Open(const std::filesystem::path& file, DataDirLock* folderLock = nullptr);
  /// Saves changes still pending, then closes the file.
  ~SqlitePrefsStore() override;

  std::optional<PrefValue> Get(std::string_view key) const override;
  void Set(std::string_view key, PrefValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  /// Writes every pending change in one transaction and commits it. On failure the transaction
  /// is rolled back and the changes stay pending for the next Save; the first failure of a run
  /// of them is logged. A store opened read-only connects again for writing first. A file that
  /// is no longer the one at its path (its folder removed or replaced) is made again there
  /// with every value (logged).
  bool Save() override;
  /// Whether the file was opened for reading only (a read-only folder, disk or file).
  bool readOnly() const { return readOnly_; }
  bool HasUnsavedChanges() const override { return clearAll_ || !pending_.empty(); }
  PrefValues Snapshot() const override { return values_; }

  /// What each Save's durability rests on, read back from the open connection: the journal mode
  /// ("wal") and the synchronous level (2, FULL: the log is synced at every commit).
  struct Durability {
    std::string journalMode;
    int synchronous = -1;
  };
  Durability durability() const;

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  enum class Access { ReadWrite, ReadOnly, Immutable };

  SqlitePrefsStore(sqlite3* db, std::filesystem::path file);
  /// Open without the folder's lock.
  static Opened OpenFile(const std::filesystem::path& file);
  static Opened Connect(const std::filesystem::path& file, Access access);
  /// The file for reading only: as it is, or without locks when the folder cannot hold them.
  static Opened ConnectReadOnly(const std::filesystem::path& file);
  /// Replaces a read-only connection by a writable one when the file can be written now; else
  /// by a new read-only one.
  void Reconnect();
  /// Closes this connection and takes over that of `other` (none when null).
  void AdoptConnectionOf(SqlitePrefsStore* other);
  /// Save; `closing` when no later save will try again.
  bool Commit(bool closing);
  /// Whether the open file is still the one at its path (device and inode).
  bool InItsFolder() const;
  /// Makes the folder again (0700), takes its lock and leaves every value pending for a new
  /// file there. False, with the reason in `why`, when the folder cannot be had.
  bool MakeFolderAgain(std::string& why);
  std::string Prepare();
  std::string LoadValues();
  /// One transaction of every pending change; `lastErrorFull_` tells a full disk.
  bool WritePending();
  /// WritePending, and once more after TruncateLog when the disk was full. False with SQLite's
  /// reason in `why`, rolled back.
  bool WriteOrReclaim(std::string& why);
  /// Folds the log into the file and cuts it to nothing: at open, and when the disk is full.
  bool TruncateLog();

  sqlite3* db_;
  std::filesystem::path file_;
  /// The open file's identity, to notice a folder removed or replaced under the game.
  struct Identity {
    unsigned long long device = 0, inode = 0;
  } identity_;
  DataDirLock* folderLock_ = nullptr;
  Statement begin_, commit_, rollback_, replace_, delete_, deleteAll_;
  PrefValues values_;
  /// Changes since the last Save: a value to write, or nullopt for a key to delete.
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  /// DeleteAll since the last Save: the table is emptied before `pending_` is written.
  bool clearAll_ = false;
  bool readOnly_ = false;
  bool lastErrorFull_ = false;
  /// The last save failed: its log line is written, the next ones are not.
  bool failing_ = false;
};

}  // namespace engine
