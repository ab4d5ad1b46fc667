#include "engine/files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace engine {

DataDirLock::DataDirLock(const std::filesystem::path& dir) : dir_(dir) {
  Take();
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

bool DataDirLock::Retake() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  Take();
  return state_ == State::Held;
}

void DataDirLock::Take() {
  state_ = State::Unlocked;
  reason_.clear();
  if (dir_.empty()) return;
  const std::filesystem::path file = dir_ / "ringfall.lock";
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  int error = errno;
  // A read-only folder keeps an existing lock file usable: flock needs no write access.
  if (fd_ < 0 && (error == EROFS || error == EACCES)) {
    fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Without a lock file there no game can write the folder either.
    if (fd_ < 0 && errno != ENOENT) error = errno;
  }
  if (fd_ < 0) {
    reason_ = "cannot lock " + file.string() + " (" + std::strerror(error) + ")";
    // Only a missing folder, or a read-only one without a lock file, plays unlocked: another
    // game there could not write the store either.
    if (error == ENOENT || error == EROFS || error == EACCES) {
      LogWarning("FILES", reason_ + "; another game on this folder would not be noticed");
    } else {
      state_ = State::Refused;
    }
    return;
  }
  int rc;
  while ((rc = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
    reason_ = "the data folder " + dir_.string() + " is in use by another game; close it first";
  } else {
    state_ = State::Refused;
    reason_ = "cannot lock " + file.string() + " (" + std::strerror(errno) + ")";
  }
}

}  // namespace engine
