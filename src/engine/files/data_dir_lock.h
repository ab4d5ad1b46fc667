// One game per data folder: an advisory lock on a file in it, held for the life of the game.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
 public:
  enum class State {
    Held,     // this game owns the folder
    InUse,    // another game holds it
    Refused,  // the lock cannot be taken (a link in its place, a lock error): do not play
    Unlocked  // no folder, or a read-only one without a lock file, where no game can write
  };

  /// Locks "ringfall.lock" in `dir`, creating it (mode 0600) when it can; a symbolic link is
  /// never followed. Never waits. The kernel drops the lock with the process, so a killed game
  /// never blocks the next one.
  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  /// Why the lock is not held, for the player: set for InUse, Refused and Unlocked.
  const std::string& reason() const { return reason_; }

  /// Lets go and locks the folder's lock file again: for a folder made anew after it was
  /// removed, whose old lock file is gone with it. True when held.
  bool Retake();

 private:
  void Take();

  std::filesystem::path dir_;
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string reason_;
};

}  // namespace engine
