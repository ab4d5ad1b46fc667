// The second ad network's SDK: requests that return at once, and notifications that the SDK
// raises later on the main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/service.h"
#include "platform/signal.h"

enum class AdUnit { Interstitial, RewardedVideo, Banner };
/// The SDK's name of the kind: "interstitial", "rewardedvideo", "banner".
const char* AdUnitName(AdUnit unit);

enum class BannerSize { Standard };  // the SDK's standard banner
enum class BannerPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string description;
};

/// What a rewarded video pays.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;

  // Requests: main thread, return at once; outcomes arrive as notifications.
  /// Deliver notifications through the handlers below (true) or not.
  virtual void SetClientSideCallbacks(bool on) = 0;
  /// Writes the SDK's integration check to the log; changes nothing.
  virtual void ValidateIntegration() = 0;
  virtual void SetAdaptersDebug(bool on) = 0;
  /// Starts the SDK for the ad kinds in `units` with the app key (8 hex digits). Later requests
  /// of other kinds fail. May be called again; the SDK keeps the union.
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  /// Fetches an interstitial: `interstitial.ready` or `interstitial.loadFailed` follows.
  virtual void LoadInterstitial() = 0;
  /// True only when ShowInterstitial will show one. Cheap.
  virtual bool IsInterstitialReady() = 0;
  /// Shows the ready interstitial full screen: opened, showSucceeded ... closed, or showFailed.
  virtual void ShowInterstitial() = 0;
  /// True only when ShowRewardedVideo will show one. Cheap.
  virtual bool IsRewardedVideoAvailable() = 0;
  /// Shows a rewarded video: opened, started, rewarded (if earned), ended, closed.
  virtual void ShowRewardedVideo() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  /// The application was paused (true) or resumed.
  virtual void OnApplicationPause(bool paused) = 0;

  // Notifications, raised on the main thread.
  struct InterstitialEvents {
    Signal<> ready;
    Signal<const AdError&> loadFailed;
    Signal<> showSucceeded;
    Signal<const AdError&> showFailed;
    Signal<> clicked, opened, closed;
  } interstitial;
  struct RewardedEvents {
    Signal<> opened, closed;
    Signal<bool /*available*/> availabilityChanged;
    Signal<> started, ended;
    Signal<const AdPlacement&> rewarded;
    Signal<const AdError&> showFailed;
    Signal<const AdPlacement&> clicked;
  } rewarded;
  struct BannerEvents {
    Signal<> loaded;
    Signal<const AdError&> loadFailed;
    Signal<> clicked, screenPresented, screenDismissed, leftApplication;
  } banner;
};

/// Headless: a network that never fills (see engine/ads/offline_ad_network.h).
template <>
std::unique_ptr<AdNetworkSdk> Service<AdNetworkSdk>::NewHeadless();
