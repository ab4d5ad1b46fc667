#include "engine/device/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

extern char** environ;

namespace engine {

DesktopDevice::~DesktopDevice() {
  ReapFinished();
}

void DesktopDevice::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopDevice::OpenUrl(const std::string& url) {
  ReapFinished();
  // The address is one argument of the opener's own: no shell ever reads it.
  std::string program = opener_, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ)) {
    LogWarning("DEVICE", "cannot open " + url + ": no " + opener_ + " to open it (" +
                             std::strerror(error) + ")");
    return false;
  }
  running_.push_back(pid);
  LogInfo("DEVICE", "opening " + url + " with " + opener_);
  return true;
}

}  // namespace engine
