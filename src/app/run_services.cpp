#include "app/run_services.h"

#include "ads/ad_settings.h"
#include "engine/analytics/memory_analytics.h"
#include "engine/audio/synth/synth_bank.h"
#include "engine/clock/clock_guards.h"
#include "platform/content_files.h"
#include "platform/log.h"

namespace app {

namespace {
std::string PackageId() {
  Result<Json> settings = LoadContent(content::kSettings);
  if (!settings) {
    WarnContent("APP", content::kSettings, settings.error);
    return {};
  }
  if (settings->is_object() && (*settings)["package_id"].is_string())
    return (*settings)["package_id"].get<std::string>();
  LogWarning("APP", "settings.json has no \"package_id\"; the store page cannot be named");
  return {};
}
}  // namespace

RunServices::RunServices(const RunServicesConfig& config) {
  if (config.analyticsInMemory)
    analytics_ = std::make_unique<engine::MemoryAnalytics>();
  else
    analytics_ = engine::OpenAnalyticsLog();
  analyticsService_.emplace(*analytics_);
  engine::DeviceConfig device{.packageId = PackageId(),
                              .reachability = config.ads == AdsMode::Offline
                                                  ? Reachability::NotReachable
                                                  : Reachability::ViaLocalArea};
  // A window opens addresses as its platform does; a headless run only records them.
  if (config.headless)
    device_ = std::make_unique<engine::HeadlessDevice>(std::move(device));
  else
    device_ = engine::OpenWindowDevice(std::move(device));
  deviceService_.emplace(*device_);
  InstallAdNetworks(config);
  InstallClock(config);
  // Headless runs ignore the shipped URL: same seed, same run.
  std::string source = config.remoteSettings;
  if (source.empty() && !config.headless) source = engine::ConfiguredRemoteSettingsSource();
  remote_ = std::make_unique<engine::FetchedRemoteSettings>(
      engine::RemoteSettingsConfig{.source = source, .document = config.remoteDocument});
  remoteService_.emplace(*remote_);
  remote_->Fetch();
}

RunServices::~RunServices() = default;

void RunServices::AddSoundSteps(StartSteps& steps) {
  engine::synth::AddSynthClipSteps(steps);
}

void RunServices::InstallAdNetworks(const RunServicesConfig& config) {
  adNetwork_ = std::make_unique<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Config{
      .fill = config.ads == AdsMode::Fill, .autoClose = config.adsCloseThemselves});
  adNetworkService_.emplace(*adNetwork_);
  const AdSettings settings = ReadAdSettings();
  mediation_ = std::make_unique<engine::SimulatedMediationSdk>(
      engine::SimulatedMediationSdk::Config{.interstitialAdUnitId = settings.interstitialAdUnitId,
                                            .rewardedAdUnitId = settings.rewardedAdUnitId,
                                            .bannerAdUnitId = settings.bannerAdUnitId});
  mediationService_.emplace(*mediation_);
}

void RunServices::InstallClock(const RunServicesConfig& config) {
  // The calendar starts at the player's real date and time, guarded against a clock set back,
  // and moves on with the run's own frame times: so day counts and timers keep pace with the
  // frames, and a run played again (a replay, a repeated seed) sees the same calendar. --date
  // fixes the start.
  clock_ =
      std::make_unique<engine::SimulatedClock>(config.date.value_or(engine::GuardedClock().Now()));
  clockService_.emplace(*clock_);
}

void RunServices::Poll() {
  remote_->Poll();
  adNetwork_->Poll();
  Service<engine::AudioBackend>::Get().Poll();
}

}  // namespace app
