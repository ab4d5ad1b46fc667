// The adapter between the ad policy (Ox_ADs) and the ad-mediation SDK. It listens to every
// notification of the SDK and keeps the state the policy asks about, but sends the SDK no
// request: the ads that reach the player come from the second network's scripts.
#pragma once

#include <functional>
#include <memory>

#include "ads/ad_type.h"
#include "platform/run_owned.h"

class ADs_Mediation {
 public:
  /// What the adapter knows of the SDK in this launch; the run owns it.
  struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    /// The handlers left on the SDK do nothing from then on.
    ~State();

    bool _initialized = false;
    /// The SDK has reported its start-up.
    bool _initializedCore = false;
    ADType _adTypes = ADType::All;
    /// A rewarded video has paid out and has not closed yet.
    bool _rewardedFinished = false;
    /// The banner counts as shown.
    bool _bannerCreated = false;
    /// Show the banner as soon as the SDK reports its start-up.
    bool _showBanneAuto = true;
    /// A load failed and the check 2 s later is pending.
    bool _rewardedFailed = false;
    bool _interstitialFailed = false;
    /// Up while the handlers registered in this launch may act; shared with them.
    std::shared_ptr<bool> launchAlive;
  };
  static State& state() { return RunOwned<State>::Get(); }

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
  static void HideBanner(bool top) { state()._bannerCreated = false; }
  static bool HasBanner() { return state()._bannerCreated; }
  /// Ends the pending state of failed loads; nothing is loaded again.
  static void CheckFailed();

 private:
  static void RegisterHandlers();
};
