// One game per data folder: an advisory lock on a file in it, held for the life of the game.
#pragma once

#include <filesystem>

namespace engine {

class DataDirLock {
 public:
  enum class State {
    Held,     // this game owns the folder
    InUse,    // another game holds it
    Unlocked  // the lock file cannot be opened (no folder, read-only without one): play unlocked
  };

  /// Locks "ringfall.lock" in `dir`, creating it (mode 0600) when it can. Never waits. The
  /// kernel drops the lock with the process, so a killed game never blocks the next one.
  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace engine
