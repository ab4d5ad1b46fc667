// The second network's SDK in test mode. Loads answer after a short delay, with an ad when the
// network is set to fill and the device is online; a shown ad is a full-screen "Test ad" card
// with a close button, and a rewarded one counts down before it pays. While a card is up the
// game is paused (time scale 0), as an ad activity pauses the game on a device. Notifications
// are queued and raised at the next Poll, in the order the SDK raises them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/test_ad_views.h"
#include "platform/ad_network.h"

namespace engine {

class SimulatedAdNetwork : public AdNetworkSdk {
 public:
  struct Config {
    bool fill = true;          // false: every load finds no ad
    float loadSeconds = 0.5f;  // real time from a load request to its answer
    float rewardSeconds = 5;   // a rewarded video's countdown before it pays
    /// Headless runs have nobody to press close: an interstitial closes by itself after
    /// `interstitialSeconds`, a rewarded video `afterRewardSeconds` after it paid.
    bool autoClose = false;
    float interstitialSeconds = 3;
    float afterRewardSeconds = 1;
    AdPlacement placement{
        .name = "DefaultRewardedVideo", .rewardName = "Virtual Item", .rewardAmount = 1};
  };

  explicit SimulatedAdNetwork(Config config) : config_(std::move(config)) {}
  /// Takes a card or banner still up off the screen and resumes the game.
  ~SimulatedAdNetwork() override;

  void SetClientSideCallbacks(bool on) override { callbacks_ = on; }
  void ValidateIntegration() override;
  void SetAdaptersDebug(bool on) override;
  /// Refuses (logged) an app key that is not 8 hexadecimal digits.
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

  /// Answers the loads that are due, counts the rewarded video down and closes a card whose time
  /// is up (headless), then raises the queued notifications. Once a frame, main thread, while
  /// an engine is current.
  void Poll();
  /// What the card's close button does: a rewarded video closed before it paid pays nothing.
  void CloseAd();

  bool showingAd() const { return card_ != nullptr; }
  bool bannerShown() const { return bannerView_ != nullptr; }

 private:
  enum class Load { None, Pending, Ready };
  struct Kind {
    bool initialised = false;
    Load load = Load::None;
    double due = 0;  // real time at which a pending load answers
  };
  struct Showing {
    bool rewarded = false;
    double openedAt = 0;
    bool paid = false;
    double paidAt = 0;
  };

  static double Now();
  Kind& KindOf(AdUnit unit);
  /// Starts a load of `unit` unless one is pending or an ad is loaded.
  void RequestLoad(AdUnit unit);
  /// Why a load fails now; code 0 when it finds an ad.
  AdError LoadError(AdUnit unit) const;
  void AnswerLoad(AdUnit unit);
  void OpenCard(bool rewarded);
  void ShowCountdown(double secondsLeft);
  void Pay();
  void SetBannerView(bool shown);
  /// Queues a notification for the next Poll; dropped while client-side callbacks are off.
  template <class Sig, class... A>
  void Post(Sig& signal, A... args) {
    if (!callbacks_) return;
    pending_.push_back([&signal, args...] { signal.Raise(args...); });
  }

  Config config_;
  bool callbacks_ = false;
  Kind interstitial_, rewarded_, banner_;
  bool bannerWanted_ = false;
  bool bannerTop_ = false;
  Showing showing_;
  float resumeScale_ = 1;
  TestAdView* card_ = nullptr;
  TestAdView* bannerView_ = nullptr;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
