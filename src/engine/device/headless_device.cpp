#include "engine/device/headless_device.h"

#include "platform/log.h"

namespace engine {

bool HeadlessDevice::OpenUrl(const std::string& url) {
  LogInfo("DEVICE", "open " + url + " (headless: recorded, not opened)");
  openedUrls_.push_back(url);
  return true;
}

}  // namespace engine

template <>
Device& Service<Device>::Headless() {
  static engine::HeadlessDevice headless;
  return headless;
}
