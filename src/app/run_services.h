// The device and SDK backends of one run, installed for its life: headless backends record what
// the game asked of them, so traces and tests can read it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_mediation.h"
#include "engine/analytics/jsonl_analytics.h"
#include "engine/audio/null_audio.h"
#include "engine/clock/clock_guards.h"
#include "engine/device/headless_device.h"
#include "engine/haptics/recording_haptics.h"
#include "engine/remote/fetched_remote_settings.h"
#include "platform/service.h"
#include "platform/start_steps.h"

namespace app {

struct RunServicesConfig {
  bool headless = true;
  std::string remoteSettings;  // --remote-settings; empty: the shipped URL when windowed
  /// The remote settings document itself, read in place of the file `remoteSettings` names.
  std::optional<std::string> remoteDocument;
  /// --ads: fill shows test ads, nofill never has one, offline has no connection either.
  AdsMode ads = AdsMode::Fill;
  /// Full-screen ads close themselves after their time (nobody can press a headless close).
  bool adsCloseThemselves = true;
  /// The calendar starts there and runs with the run's own time; none: the real local date
  /// and time now.
  std::optional<LocalDateTime> date;
  /// Analytics kept in memory rather than appended to the data folder's log (a replay).
  bool analyticsInMemory = false;
};

class RunServices {
 public:
  /// Installs every backend; the data directory and preference store must be set first.
  explicit RunServices(const RunServicesConfig& config);
  ~RunServices();

  /// The game's sound effects rendered and registered as clips, a sound a step, once the
  /// services are installed: every run makes them, so a headless run times its sounds as a
  /// window's.
  static void AddSoundSteps(StartSteps& steps);

  /// Main-thread work of the backends, once a frame before the engine's step.
  void Poll();

  engine::NullAudio& audio() { return audio_; }
  engine::RecordingHaptics& haptics() { return haptics_; }
  /// The headless device, or the desktop's in a window.
  engine::ConfiguredDevice& device() { return *device_; }
  engine::SimulatedAdNetwork& adNetwork() { return *adNetwork_; }
  engine::SimulatedMediationSdk& mediation() { return *mediation_; }

 private:
  void InstallAdNetworks(const RunServicesConfig& config);
  void InstallClock(const RunServicesConfig& config);

  engine::NullAudio audio_;
  engine::RecordingHaptics haptics_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<engine::ConfiguredDevice> device_;
  std::unique_ptr<ClockGuard> clock_;
  std::unique_ptr<engine::FetchedRemoteSettings> remote_;
  ScopedService<engine::AudioBackend> audioService_{audio_};
  ScopedService<HapticOutput> hapticsService_{haptics_};
  std::optional<ScopedService<AnalyticsSink>> analyticsService_;
  std::optional<ScopedService<Device>> deviceService_;
  std::optional<ScopedService<ClockGuard>> clockService_;
  std::optional<ScopedService<RemoteSettings>> remoteService_;
  std::unique_ptr<engine::SimulatedAdNetwork> adNetwork_;
  std::unique_ptr<engine::SimulatedMediationSdk> mediation_;
  std::optional<ScopedService<AdNetworkSdk>> adNetworkService_;
  std::optional<ScopedService<MediationSdk>> mediationService_;
};

}  // namespace app
