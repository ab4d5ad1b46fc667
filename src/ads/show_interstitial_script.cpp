#include "ads/show_interstitial_script.h"

#include "ads/ox_ads.h"

ShowInterstitialScript& ShowInterstitialScript::Instance() {
  static ShowInterstitialScript instance;
  return instance;
}

void ShowInterstitialScript::ShowInterstitialButtonClicked() {
  if (++m_nextClicks % 5 == 0) Ox_ADs::ShowInterstitialAuto();
}

void ShowInterstitialScript::ShowInterstitialButtonClickedRestart() {
  if (++m_restartClicks % 4 == 0) Ox_ADs::ShowInterstitialAuto();
}
