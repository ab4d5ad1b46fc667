#include "app/run_services.h"

#include "engine/clock/guarded_clock.h"
#include "platform/json.h"
#include "platform/log.h"

namespace app {

namespace {
std::string PackageId() {
  Result<Json> settings = LoadContentJson("settings");
  if (settings && settings->is_object() && (*settings)["package_id"].is_string())
    return (*settings)["package_id"].get<std::string>();
  LogWarning("APP", "settings.json has no \"package_id\"; the store page cannot be named");
  return {};
}
}  // namespace

RunServices::RunServices(const RunServicesConfig& config) {
  device_ = std::make_unique<engine::HeadlessDevice>(
      engine::HeadlessDevice::Config{.packageId = PackageId()});
  deviceService_.emplace(*device_);
  // Headless runs keep a simulated calendar and ignore the shipped URL: same seed, same run.
  if (config.headless)
    clock_ = std::make_unique<engine::SimulatedClock>();
  else
    clock_ = std::make_unique<engine::GuardedClock>();
  clockService_.emplace(*clock_);
  std::string source = config.remoteSettings;
  if (source.empty() && !config.headless) source = engine::ConfiguredRemoteSettingsSource();
  remote_ =
      std::make_unique<engine::HttpRemoteSettings>(engine::RemoteSettingsConfig{.source = source});
  remoteService_.emplace(*remote_);
  remote_->Fetch();
}

RunServices::~RunServices() = default;

void RunServices::Poll() {
  remote_->Poll();
}

}  // namespace app
