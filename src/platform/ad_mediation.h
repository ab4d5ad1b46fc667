// The ad-mediation SDK as the game sees it: notifications only. The game registers handlers and
// never sends a request; a network behind it (simulated here) raises them on the main thread.
#pragma once

#include <string>

#include "platform/service.h"
#include "platform/signal.h"

struct MediationReward {
  std::string label;
  int amount = 0;
};

class MediationSdk {
 public:
  using Id = const std::string&;  // the ad unit id a notification is about

  Signal<const std::string& /*configuration*/> sdkInitialized;
  Signal<Id> interstitialLoaded;
  Signal<Id, int /*errorCode*/> interstitialLoadFailed;
  Signal<Id, int /*errorCode*/> interstitialDisplayFailed;
  Signal<Id> interstitialHidden;
  Signal<Id> interstitialDisplayed;
  Signal<Id> rewardedLoaded;
  Signal<Id> rewardedHidden;
  Signal<Id, int /*errorCode*/> rewardedLoadFailed;
  Signal<Id, int /*errorCode*/> rewardedDisplayFailed;
  Signal<Id, const MediationReward&> rewardedReceivedReward;
  Signal<Id> rewardedDisplayed;
  Signal<Id> bannerLoaded;
  Signal<Id, int /*errorCode*/> bannerLoadFailed;
};

/// The headless SDK raises nothing by itself; tests and the simulated network raise its signals.
template <>
std::unique_ptr<MediationSdk> Service<MediationSdk>::NewHeadless();
