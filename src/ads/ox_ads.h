// The ad policy: the game's one way to advertising through the mediation network. It prepares
// the ad kinds, paces the interstitial at level ends (a stored count of occasions, remote
// thresholds and a minimum interval per day of play), asks for the bottom banner, counts
// impressions and reports them, and tells the game when an ad opens and closes so that sound
// and haptics hold still meanwhile. Inside the development editor it stands in for the
// network: interstitials and rewarded videos count as there and as shown at once.
#pragma once

#include <functional>
#include <string>

#include "ads/ad_type.h"
#include "platform/run_owned.h"
#include "platform/signal.h"

class Ox_ADs {
 public:
  using RewardAction = std::function<void(int value)>;

  /// The payout action of the rewarded video being shown.
  static RewardAction& _RewardedCompleted() { return state()._RewardedCompleted; }
  /// Raised when an ad opens and when it closes; the argument is true for a rewarded video.
  static Signal<bool>& _AdShown() { return state()._AdShown; }
  static Signal<bool>& _AdHidden() { return state()._AdHidden; }
  /// True once this launch's ads were set up.
  static bool initialized() { return state()._initialized; }

  /// Forgets this launch's requests, as a new launch would (tests that relaunch inside one run);
  /// the listeners stay, since the scene's objects take themselves off.
  static void ResetForLaunch();

  // Requests, main thread; each returns at once and never waits for the network.
  static void Init(ADType adType, bool showBannerAuto);
  /// True only when an interstitial counts as shown (the editor); a device answers false.
  static bool ShowInterstitial();
  static bool HasRewardedVideo();
  /// Stores `rewEvent` and shows a video when one is there; the editor pays 0 at once.
  static bool ShowRewardedVideo(RewardAction rewEvent);
  /// Always a bottom banner; `top` is not used. True in every case.
  static bool ShowBanner(bool top);
  static void HideBanner(bool top);
  static bool HasBanner();
  /// The level-end interstitial rule; counts the occasion in every case.
  static bool ShowInterstitialAuto();
  /// Shows an interstitial unless one came less than `seconds` of real time ago.
  static bool ShowInterstitialInterval(int seconds);

  // Notifications from the mediation adapter. `adSource` is not used.
  static void onBannerLoaded(const std::string& adSource);
  static void onInterstitialCompleted(const std::string& adSource);
  static void onInterstitialShown() { _AdShown().Raise(false); }
  static void onInterstitialHidden() { _AdHidden().Raise(false); }
  static void onRewardedShown() { _AdShown().Raise(true); }
  static void onRewardedHidden() { _AdHidden().Raise(true); }
  static void onRewardedCompleted(const std::string& adSource);
  static void onRewardedClosed(const std::string& adSource, int value);

 private:
  /// This launch's part of the policy; the run owns it.
  struct State {
    bool _initialized = false;
    RewardAction _RewardedCompleted;
    Signal<bool> _AdShown;
    Signal<bool> _AdHidden;
  };
  static State& state() { return RunOwned<State>::Get(); }

  static bool InEditor();
};
