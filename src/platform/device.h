// Application and device services: opening an address, the package identifier, reachability,
// the editor flag, the screen and the device's names.
#pragma once

#include <string>

#include "platform/service.h"
#include "platform/types.h"

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

struct ScreenInfo {
  int width = 0, height = 0;  // pixels
  float dpi = 0;              // dots per inch; 0 when the device does not say
  ScreenInsets safeArea;      // what to keep buttons and text out of
};

class Device {
 public:
  virtual ~Device() = default;
  /// Hands `url` to the system's opener (browser, store app) as one argument, never through a
  /// shell. Returns at once: false, with a log line, when no opener takes it. Main thread.
  virtual bool OpenUrl(const std::string& url) = 0;
  /// The application's identifier as the store knows it ("com.example.game"). Cheap.
  virtual std::string packageId() const = 0;
  /// How the internet can be reached now, as the system last reported; no network traffic.
  virtual Reachability internetReachability() const = 0;
  /// True when the game runs inside a development editor (ad SDKs are then simulated).
  virtual bool isEditor() const = 0;
  /// The screen (or window) now; changes when a window is resized.
  virtual ScreenInfo screen() const = 0;
  virtual std::string deviceModel() const = 0;
  /// The name the user gave the device, or the host name.
  virtual std::string deviceName() const = 0;
};

template <>
std::unique_ptr<Device> Service<Device>::NewHeadless();

/// Shorthands for the current device's screen.
namespace Screen {
inline int width() {
  return Service<Device>::Get().screen().width;
}
inline int height() {
  return Service<Device>::Get().screen().height;
}
inline float dpi() {
  return Service<Device>::Get().screen().dpi;
}
}  // namespace Screen
