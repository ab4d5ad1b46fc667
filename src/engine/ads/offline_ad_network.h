// A second-network SDK with no network behind it: nothing is ever ready, requests are recorded
// in order and never answered. Tests raise the notifications themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_network.h"

namespace engine {

class OfflineAdNetwork : public AdNetworkSdk {
 public:
  void SetClientSideCallbacks(bool on) override { Record("callbacks", on ? "on" : "off"); }
  void ValidateIntegration() override { Record("validate"); }
  void SetAdaptersDebug(bool on) override { Record("debug", on ? "on" : "off"); }
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void LoadInterstitial() override { Record("load_interstitial"); }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override { Record("show_interstitial"); }
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowRewardedVideo() override { Record("show_rewarded"); }
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override { Record("display_banner"); }
  void HideBanner() override { Record("hide_banner"); }
  void OnApplicationPause(bool paused) override { Record("pause", paused ? "on" : "off"); }

  /// Every request so far, oldest first: "init interstitial", "load_interstitial"... The app key
  /// is a setting and is not recorded.
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  void Record(std::string request, std::string_view detail = {});
  std::vector<std::string> requests_;
};

}  // namespace engine
