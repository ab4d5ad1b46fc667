// Headless device: a configured screen and identity, no network and no opener. Opened addresses
// are recorded instead.
#pragma once

#include <string>
#include <vector>

#include "engine/device/configured_device.h"

namespace engine {

class HeadlessDevice : public ConfiguredDevice {
 public:
  using Config = DeviceConfig;

  HeadlessDevice() : ConfiguredDevice({}) {}
  explicit HeadlessDevice(Config config) : ConfiguredDevice(std::move(config)) {}

  /// Records the address (nothing can open it headless) and reports it taken.
  bool OpenUrl(const std::string& url) override;

  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
