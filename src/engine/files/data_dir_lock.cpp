/*
 * Takes an exclusive flock on a file in the data folder at construction and keeps the descriptor
 * open until destruction, since closing it releases the lock. The state stays Unlocked for an
 * empty folder path and for any failure other than another holder.
 */
#include "engine/files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace engine {

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  if (dir.empty()) return;
  const std::filesystem::path file = dir / "ringfall.lock";
  // O_CLOEXEC matters to the lock: a program started by the game would otherwise inherit the
  // descriptor and keep the folder locked after the game ends.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A read-only folder keeps an existing lock file usable: flock needs no write access.
  if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    LogWarning("FILES", "cannot lock " + file.string() + " (" + std::strerror(errno) +
                            "); another game on this folder would not be noticed");
    return;
  }
  int rc;
  while ((rc = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
  } else {
    LogWarning("FILES", "cannot lock " + file.string() + " (" + std::strerror(errno) +
                            "); another game on this folder would not be noticed");
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine
