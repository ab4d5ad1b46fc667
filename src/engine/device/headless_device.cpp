/*
 * Logs and stores each address instead of opening it, and makes this device the headless one for
 * Service<Device>.
 */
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
std::unique_ptr<Device> Service<Device>::NewHeadless() {
  return std::make_unique<engine::HeadlessDevice>();
}
