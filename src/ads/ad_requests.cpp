/*
 * Passes each request on to the static ad policy or to a show script found through Instance();
 * where the scene has no such script, the press does nothing.
 */
#include "ads/ad_requests.h"

#include "ads/ox_ads.h"
#include "ads/show_interstitial_script.h"
#include "ads/show_rewarded_video_script.h"

namespace ad_requests {

void Start(bool showBanner) {
  Ox_ADs::Init(ADType::All, showBanner);
}

void ShowBannerOnce() {
  if (!Ox_ADs::HasBanner()) Ox_ADs::ShowBanner(false);
}

void LevelEnd() {
  Ox_ADs::ShowInterstitialAuto();
}

void NextClicked() {
  if (auto* ads = ShowInterstitialScript::Instance()) ads->ShowInterstitialButtonClicked();
}

void RestartClicked() {
  if (auto* ads = ShowInterstitialScript::Instance()) ads->ShowInterstitialButtonClickedRestart();
}

// True means only that the script was there and Continue() was called, not that a video played.
bool ContinueByVideo() {
  ShowRewardedVideoScript* videos = ShowRewardedVideoScript::Instance();
  if (videos) videos->Continue();
  return videos != nullptr;
}

Signal<bool>& AdShown() {
  return Ox_ADs::_AdShown();
}

Signal<bool>& AdHidden() {
  return Ox_ADs::_AdHidden();
}

}  // namespace ad_requests
