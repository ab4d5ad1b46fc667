// The adapter between the ad policy (Ox_ADs) and the ad-mediation SDK. It listens to every
// notification of the SDK and keeps the state the policy asks about, but sends the SDK no
// request: the ads that reach the player come from the second network's scripts.
#pragma once

#include <functional>

#include "ads/ad_type.h"

class ADs_Mediation {
 public:
  static inline bool _initialized = false;
  /// The SDK has reported its start-up.
  static inline bool _initializedCore = false;
  static inline ADType _adTypes = ADType::All;
  /// A rewarded video has paid out and has not closed yet.
  static inline bool _rewardedFinished = false;
  /// The banner counts as shown.
  static inline bool _bannerCreated = false;
  /// Show the banner as soon as the SDK reports its start-up.
  static inline bool _showBanneAuto = true;
  /// A load failed and the check 2 s later is pending.
  static inline bool _rewardedFailed = false;
  static inline bool _interstitialFailed = false;

  /// Back to the state of a fresh launch; the handlers go with the SDK of the last run.
  static void ResetForLaunch();

  /// The first call keeps the kinds and registers the handlers with the installed SDK; later
  /// calls change nothing. No request is sent.
  static void Init(ADType adType, bool showBannerAuto);
  /// Nothing is requested: false.
  static bool ShowInterstitial() { return false; }
  static bool ShowRewardedVideo();
  /// Marks the banner shown once the SDK has started; true in every case.
  static bool ShowBanner(bool top);
  static void HideBanner(bool top) { _bannerCreated = false; }
  static bool HasBanner() { return _bannerCreated; }
  /// Ends the pending state of failed loads; nothing is loaded again.
  static void CheckFailed();

 private:
  static void RegisterHandlers();
};
