/*
 * Opens addresses by starting the opener as a child process and keeps its pid without waiting for
 * it. Finished children are collected at the next OpenUrl and at destruction, so they do not pile
 * up as zombies.
 */
#include "engine/device/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

extern char** environ;

namespace engine {

DesktopDevice::~DesktopDevice() {
  ReapFinished();
}

void DesktopDevice::ReapFinished() {
  // waitpid returns 0 only while the child still runs; its pid or an error both mean there is
  // nothing left to collect.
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

std::unique_ptr<ConfiguredDevice> OpenWindowDevice(DeviceConfig config) {
  char name[256] = {};
  config.model = "desktop";
  // The buffer starts zeroed and its last byte is held back, so even a cut name is terminated.
  config.name = gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "desktop";
  return std::make_unique<DesktopDevice>(std::move(config));
}

}  // namespace engine
