// The ad-mediation SDK with a simulated network behind it. The game sends it no request, so on
// its own it raises nothing; what a network would do by itself (start up, load, show, pay) is
// played here on demand, each flow raising its notifications in the SDK's order, at once.
#pragma once

#include <string>

#include "platform/ad_mediation.h"

namespace engine {

class SimulatedMediationSdk : public MediationSdk {
 public:
  struct Config {
    std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;  // 16 hex digits each
  };
  explicit SimulatedMediationSdk(Config config) : config_(std::move(config)) {}

  /// The SDK reports its start-up with its configuration text.
  void StartUp();
  /// An interstitial loads, is displayed and is dismissed.
  void PlayInterstitial();
  /// A rewarded video loads and is displayed; it pays `reward` when `earned`, then closes.
  void PlayRewarded(bool earned, const MediationReward& reward = {"coins", 1});
  /// A banner loads.
  void LoadBanner();
  /// Loads of each kind fail with `errorCode` (the network had no ad).
  void FailLoads(int errorCode);

 private:
  Config config_;
};

}  // namespace engine
