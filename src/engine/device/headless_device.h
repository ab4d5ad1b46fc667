// Headless device: a configured screen and identity, no network and no opener. Opened addresses
// are recorded instead.
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"

namespace engine {

class HeadlessDevice : public Device {
 public:
  struct Config {
    std::string packageId;  // from the game's settings
    Reachability reachability = Reachability::ViaLocalArea;
    bool editor = false;
    ScreenInfo screen{540, 960, 96};  // the default portrait window
    std::string model = "headless";
    std::string name = "ringfall-headless";
  };

  HeadlessDevice() = default;
  explicit HeadlessDevice(Config config) : config_(std::move(config)) {}

  /// Records the address (nothing can open it headless) and reports it taken.
  bool OpenUrl(const std::string& url) override;
  std::string packageId() const override { return config_.packageId; }
  Reachability internetReachability() const override { return config_.reachability; }
  bool isEditor() const override { return config_.editor; }
  ScreenInfo screen() const override { return config_.screen; }
  std::string deviceModel() const override { return config_.model; }
  std::string deviceName() const override { return config_.name; }

  Config& config() { return config_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  Config config_;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
