// A device whose screen and identity are configured by the program: the part that headless runs
// and desktop windows share. How an address is opened is each one's own.
#pragma once

#include <memory>
#include <string>

#include "platform/device.h"

namespace engine {

struct DeviceConfig {
  std::string packageId;  // from the game's settings
  Reachability reachability = Reachability::ViaLocalArea;
  bool editor = false;
  ScreenInfo screen{540, 960, 96};  // the default portrait window
  std::string model = "headless";
  std::string name = "ringfall-headless";
};

class ConfiguredDevice : public Device {
 public:
  explicit ConfiguredDevice(DeviceConfig config) : config_(std::move(config)) {}

  std::string packageId() const override { return config_.packageId; }
  Reachability internetReachability() const override { return config_.reachability; }
  bool isEditor() const override { return config_.editor; }
  ScreenInfo screen() const override { return config_.screen; }
  std::string deviceModel() const override { return config_.model; }
  std::string deviceName() const override { return config_.name; }

  /// The window's driver keeps the screen up to date here.
  DeviceConfig& config() { return config_; }

 private:
  DeviceConfig config_;
};

/// The device of a windowed run on this platform: the desktop's (the host's name, addresses
/// through the desktop's opener) or the browser's (addresses opened in a new tab).
std::unique_ptr<ConfiguredDevice> OpenWindowDevice(DeviceConfig config);

}  // namespace engine
