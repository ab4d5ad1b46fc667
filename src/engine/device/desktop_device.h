// The desktop's device: a configured screen and identity, and addresses opened by the desktop's
// opener (xdg-open), which hands them to the browser or the store application.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/device/configured_device.h"

namespace engine {

class DesktopDevice : public ConfiguredDevice {
 public:
  /// `opener`: the program found on PATH that opens an address given as its one argument.
  explicit DesktopDevice(DeviceConfig config, std::string opener = "xdg-open")
      : ConfiguredDevice(std::move(config)), opener_(std::move(opener)) {}
  ~DesktopDevice() override;

  /// Starts the opener with `url` as its one argument, never through a shell, and returns at
  /// once; the opener's own outcome is not waited for. False, logged, when there is no opener.
  bool OpenUrl(const std::string& url) override;

 private:
  void ReapFinished();

  std::string opener_;
  std::vector<pid_t> running_;  // openers started and not yet reaped
};

}  // namespace engine
