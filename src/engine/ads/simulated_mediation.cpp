/*
 * Plays an ad network's part on demand: each method raises the notifications of one flow directly,
 * in order, with no timer or queue between them. No state changes from one call to the next; only
 * the configured ad unit ids are read.
 */
#include "engine/ads/simulated_mediation.h"

namespace engine {

void SimulatedMediationSdk::StartUp() {
  sdkInitialized.Raise(std::string("simulated mediation network, test mode"));
}

void SimulatedMediationSdk::PlayInterstitial() {
  const std::string& id = config_.interstitialAdUnitId;
  interstitialLoaded.Raise(id);
  interstitialDisplayed.Raise(id);
  interstitialHidden.Raise(id);
}

void SimulatedMediationSdk::PlayRewarded(bool earned, const MediationReward& reward) {
  const std::string& id = config_.rewardedAdUnitId;
  rewardedLoaded.Raise(id);
  rewardedDisplayed.Raise(id);
  // An unearned video goes straight from displayed to hidden, so its listeners get no reward
  // notification.
  if (earned) rewardedReceivedReward.Raise(id, reward);
  rewardedHidden.Raise(id);
}

void SimulatedMediationSdk::LoadBanner() {
  bannerLoaded.Raise(config_.bannerAdUnitId);
}

void SimulatedMediationSdk::FailLoads(int errorCode) {
  interstitialLoadFailed.Raise(config_.interstitialAdUnitId, errorCode);
  rewardedLoadFailed.Raise(config_.rewardedAdUnitId, errorCode);
  bannerLoadFailed.Raise(config_.bannerAdUnitId, errorCode);
}

}  // namespace engine
