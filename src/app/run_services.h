// The device and SDK backends of one run, installed for its life: headless backends record what
// the game asked of them, so traces and tests can read it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/jsonl_analytics.h"
#include "engine/audio/null_audio.h"
#include "engine/clock/simulated_clock.h"
#include "engine/device/headless_device.h"
#include "engine/haptics/recording_haptics.h"
#include "engine/remote/http_remote_settings.h"
#include "platform/service.h"

namespace app {

struct RunServicesConfig {
  bool headless = true;
  std::string remoteSettings;  // --remote-settings; empty: the shipped URL when windowed
};

class RunServices {
 public:
  /// Installs every backend; the data directory and preference store must be set first.
  explicit RunServices(const RunServicesConfig& config);
  ~RunServices();

  /// Main-thread work of the backends, once a frame before the engine's step.
  void Poll();

  engine::NullAudio& audio() { return audio_; }
  engine::RecordingHaptics& haptics() { return haptics_; }
  engine::HeadlessDevice& device() { return *device_; }

 private:
  engine::NullAudio audio_;
  engine::RecordingHaptics haptics_;
  engine::JsonlAnalytics analytics_;
  std::unique_ptr<engine::HeadlessDevice> device_;
  std::unique_ptr<ClockGuard> clock_;
  std::unique_ptr<engine::HttpRemoteSettings> remote_;
  ScopedService<engine::AudioBackend> audioService_{audio_};
  ScopedService<HapticOutput> hapticsService_{haptics_};
  ScopedService<AnalyticsSink> analyticsService_{analytics_};
  std::optional<ScopedService<Device>> deviceService_;
  std::optional<ScopedService<ClockGuard>> clockService_;
  std::optional<ScopedService<RemoteSettings>> remoteService_;
};

}  // namespace app
