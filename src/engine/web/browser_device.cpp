// The browser's device: a configured screen and identity, and addresses opened in a new tab.
#include <emscripten/emscripten.h>

#include "engine/device/configured_device.h"
#include "platform/log.h"

namespace engine {
namespace {

EM_JS(int, OpenInNewTab, (const char* url), {
  try {
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

class BrowserDevice final : public ConfiguredDevice {
 public:
  using ConfiguredDevice::ConfiguredDevice;

  bool OpenUrl(const std::string& url) override {
    // Only web addresses: a javascript: or data: address would run in the game's own page.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
      LogWarning("DEVICE", "cannot open " + url + " from a page: only http(s) addresses");
      return false;
    }
    if (OpenInNewTab(url.c_str())) return true;
    LogWarning("DEVICE", "the browser did not open " + url + " (pop-ups blocked?)");
    return false;
  }
};

}  // namespace

std::unique_ptr<ConfiguredDevice> OpenWindowDevice(DeviceConfig config) {
  config.model = "browser";
  config.name = "browser";
  return std::make_unique<BrowserDevice>(std::move(config));
}

}  // namespace engine
