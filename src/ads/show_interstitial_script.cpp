/*
 * Counts button presses and, at set numbers of them, shows an interstitial of the second network
 * or falls back to a rewarded video. Start makes the first load, a closed ad asks for the next,
 * and an attempt that finds none ready starts the network again. The SDK's answers arrive through
 * handlers that write the log and the trace.
 */
#include "ads/show_interstitial_script.h"

#include <string>

#include "ads/ad_settings.h"
#include "ads/ad_trace.h"
#include "ads/show_rewarded_video_script.h"
#include "platform/ad_network.h"
#include "platform/log.h"

namespace {

constexpr const char* kFormat = "interstitial";

void Note(const char* action, Json extra = Json::object()) {
  ad_trace::Record(ad_trace::kSecondNetwork, kFormat, action, std::move(extra));
}

void LogFailure(const char* what, const AdError& error) {
  LogInfo("ADS", std::string(what) + ": " + std::to_string(error.code) + " " + error.description);
}

}  // namespace

void ShowInterstitialScript::Awake() {
  // The whole object goes, not just this component, so presses are counted in one place.
  if (!Claim()) Destroy(gameObject());
}

void ShowInterstitialScript::ShowInterstitialButtonClicked() {
  // Presses 1 to 4 return here and the 5th goes on. The count then restarts from 0 whether or not
  // an ad was shown.
  if (++Adcount != kNextPresses) return;
  TryInterstitial();
  Adcount = 0;
}

void ShowInterstitialScript::ShowInterstitialButtonClickedRestart() {
  if (++Adcount2 != kRestartPresses) return;
  TryInterstitial();
  Adcount2 = 0;
}

void ShowInterstitialScript::TryInterstitial() {
  AdNetworkSdk& sdk = Service<AdNetworkSdk>::Get();
  if (sdk.IsInterstitialReady()) {
    sdk.ShowInterstitial();
    return;
  }
  Note("fail", {{"reason", "not ready"}});
  // The load serves a later attempt; this one is not repeated when the ad arrives. The rewarded
  // script may be absent, hence the null test.
  LoadInterstial();
  if (ShowRewardedVideoScript* rewarded = ShowRewardedVideoScript::Instance())
    rewarded->ShowVideoAds();
}

void ShowInterstitialScript::LoadInterstial() {
  AdNetworkSdk& sdk = Service<AdNetworkSdk>::Get();
  sdk.SetClientSideCallbacks(true);
  sdk.ValidateIntegration();
  sdk.SetAdaptersDebug(true);
  sdk.Init(ReadAdSettings().appKey, {AdUnit::Interstitial});
  Note("init");
  // Once: a handler added again at every start-up would hear each notification many times.
  if (m_handlers.empty()) AddHandlers();
  LoadInterstitialButtonClicked();
}

void ShowInterstitialScript::LoadInterstitialButtonClicked() {
  Service<AdNetworkSdk>::Get().LoadInterstitial();
  Note("load");
}

void ShowInterstitialScript::AddHandlers() {
  AdNetworkSdk::InterstitialEvents& on = Service<AdNetworkSdk>::Get().interstitial;
  m_handlers.Add(on.ready, [] {
    LogInfo("ADS", "interstitial ready");
    Note("ready");
  });
  // A failed load is not retried here; the next request comes from the next attempt that finds
  // nothing ready.
  m_handlers.Add(on.loadFailed, [](const AdError& error) {
    LogFailure("interstitial load failed", error);
    Note("fail", {{"code", error.code}, {"reason", error.description}});
  });
  m_handlers.Add(on.showSucceeded, [] { LogInfo("ADS", "interstitial show succeeded"); });
  m_handlers.Add(on.showFailed, [](const AdError& error) {
    LogFailure("interstitial show failed", error);
    Note("fail", {{"code", error.code}, {"reason", error.description}});
  });
  m_handlers.Add(on.clicked, [] { LogInfo("ADS", "interstitial clicked"); });
  // The "show" line is written when the ad opens; the show-succeeded notification is only logged.
  m_handlers.Add(on.opened, [] {
    LogInfo("ADS", "interstitial opened");
    Note("show");
  });
  m_handlers.Add(on.closed, [this] {
    Note("close");
    // The next one is asked for as soon as one closes.
    LoadInterstitialButtonClicked();
    LogInfo("ADS", "interstitial closed");
  });
}
