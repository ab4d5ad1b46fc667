// The preference store behind Prefs:: (platform/prefs.h): its interface, the current instance,
// and the opening of the player's store with recovery from a broken file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One stored value; the alternative held is its kind.
using PrefValue = std::variant<int32_t, float, std::string>;
/// Every value of a store, by key.
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

/// A key-value store of typed values. Reads come from memory; changes stay in memory until Save
/// commits them. Main thread only.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  /// The value under `key`, or nullopt. No I/O.
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  /// Stores `value` under `key`, replacing a value of any kind.
  virtual void Set(std::string_view key, PrefValue value) = 0;
  /// Removes `key`; nothing happens when it is absent.
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  /// Durably commits the changes since the last Save (see Prefs::Save). True when nothing is left
  /// to commit.
  virtual bool Save() = 0;
  /// Whether changes were made since the last successful Save.
  virtual bool HasUnsavedChanges() const = 0;
  /// Every value held now, saved or not (a replay starts from them). No I/O.
  virtual PrefValues Snapshot() const = 0;
};

/// Installs `store` as the one Prefs:: acts on in the current run and returns the previous one
/// (may be null). The run closes the store it holds when it ends.
std::unique_ptr<PrefsStore> SetPrefsStore(std::unique_ptr<PrefsStore> store);
/// The current run's store. Without one, an in-memory store for the run (the first use logs a
/// warning), so a missing install costs the session's progress, never a crash.
PrefsStore& CurrentPrefsStore();

/// Installs a store for a scope (a test, a tool) and puts the previous one back at its end.
class ScopedPrefsStore {
 public:
  /// Without an argument, a fresh in-memory store.
  explicit ScopedPrefsStore(std::unique_ptr<PrefsStore> store = nullptr);
  ~ScopedPrefsStore();
  ScopedPrefsStore(const ScopedPrefsStore&) = delete;
  ScopedPrefsStore& operator=(const ScopedPrefsStore&) = delete;

  PrefsStore& store() { return *installed_; }

 private:
  PrefsStore* installed_;
  std::unique_ptr<PrefsStore> previous_;
};

class DataDirLock;

/// Why the player's store in `dataDir` must not be opened: prefs.db or one of its companions
/// is a symbolic link, which would put the player's progress outside the folder. Empty when it
/// may be.
std::string PrefsStoreRefusal(const std::filesystem::path& dataDir);

/// Opens the player's store, the SQLite file prefs.db in `dataDir`, creating both as needed
/// (the folder 0700, the file 0600). When the folder is removed or replaced while the game
/// runs, the next save makes it again with a store of the values in memory and takes `lock`
/// (when given) again, so the progress of the session is kept and no second game shares it.
/// Only a file verified broken (damaged, no database, another schema, a folder) is renamed to
/// prefs.db.corrupt-<UTC time> beside it, never deleted, and a fresh store starts from defaults.
/// Any other failure leaves the file where it is: a store that cannot be written is read as it
/// is (each save tries again); one that cannot be read at all, an empty `dataDir` or a folder
/// that cannot be made, give a store in memory for this session. Each of these logs one "PREFS"
/// line naming the files. Never null. Costs a few milliseconds (integrity check, every value).
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& dataDir,
                                           DataDirLock* lock = nullptr);

}  // namespace engine
