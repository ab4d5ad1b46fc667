// What the ad SDK interfaces come with: the ad units' names and each SDK's headless default.
#include "engine/ads/offline_ad_network.h"
#include "platform/ad_mediation.h"

const char* AdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::RewardedVideo:
      return "rewardedvideo";
    case AdUnit::Banner:
      return "banner";
  }
  return "?";
}

template <>
std::unique_ptr<AdNetworkSdk> Service<AdNetworkSdk>::NewHeadless() {
  return std::make_unique<engine::OfflineAdNetwork>();
}

template <>
std::unique_ptr<MediationSdk> Service<MediationSdk>::NewHeadless() {
  return std::make_unique<MediationSdk>();
}
