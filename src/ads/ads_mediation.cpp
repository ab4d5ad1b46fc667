#include "ads/ads_mediation.h"

#include <memory>
#include <string>

#include "ads/ad_trace.h"
#include "ads/ox_ads.h"
#include "platform/ad_mediation.h"
#include "services/debug_log.h"
#include "services/timer_call.h"

namespace {

constexpr float kCheckFailedDelay = 2.0f;

// Cleared at every launch: the handlers left on an SDK of an earlier run then do nothing. They
// are not taken off, since that SDK may be gone with its run.
std::shared_ptr<bool> s_launchAlive;

template <class F>
auto ThisLaunch(F handler) {
  return [alive = s_launchAlive, handler](auto&&... args) {
    if (*alive) handler(args...);
  };
}

void Note(const char* format, const char* action, const std::string& id, Json extra = {}) {
  Json fields = {{"unit", id}};
  if (extra.is_object()) fields.update(extra);
  ad_trace::Record(ad_trace::kMediation, format, action, std::move(fields));
}

void LoadFailed(bool& flag) {
  flag = true;
  TimerCall::RunLater(ADs_Mediation::CheckFailed, kCheckFailedDelay);
}

bool AsksFor(ADType asked, ADType kind) {
  return asked == ADType::All || asked == kind;
}

}  // namespace

void ADs_Mediation::ResetForLaunch() {
  if (s_launchAlive) *s_launchAlive = false;
  s_launchAlive.reset();
  _initialized = _initializedCore = false;
  _adTypes = ADType::All;
  _rewardedFinished = _bannerCreated = false;
  _showBanneAuto = true;
  _rewardedFailed = _interstitialFailed = false;
}

void ADs_Mediation::Init(ADType adType, bool showBannerAuto) {
  if (_initialized) return;
  _adTypes = adType;
  _initialized = true;
  _showBanneAuto = showBannerAuto;
  RegisterHandlers();
  for (auto [kind, format] :
       {std::pair{ADType::Interstitial, "interstitial"}, std::pair{ADType::Rewarded, "rewarded"},
        std::pair{ADType::Banner, "banner"}})
    if (AsksFor(adType, kind)) ad_trace::Record(ad_trace::kMediation, format, "init");
}

bool ADs_Mediation::ShowRewardedVideo() {
  _rewardedFinished = false;
  return false;
}

bool ADs_Mediation::ShowBanner(bool) {
  if (!_bannerCreated && _initializedCore) {
    _bannerCreated = true;
    ad_trace::Record(ad_trace::kMediation, "banner", "show");
  } else if (!_initializedCore) {
    ad_trace::Record(ad_trace::kMediation, "banner", "fail",
                     {{"reason", "the mediation network has not started"}});
  }
  return true;
}

void ADs_Mediation::CheckFailed() {
  _interstitialFailed = false;
  _rewardedFailed = false;
}

void ADs_Mediation::RegisterHandlers() {
  MediationSdk& sdk = Service<MediationSdk>::Get();
  s_launchAlive = std::make_shared<bool>(true);
  using Id = const std::string&;
  sdk.sdkInitialized.Add(ThisLaunch([](const std::string& configuration) {
    DebugLog::DebugOut([&] { return "INIT AD SDK COMPLETED >> " + configuration; });
    _initializedCore = true;
    if (_showBanneAuto && AsksFor(_adTypes, ADType::Banner)) ShowBanner(false);
  }));
  sdk.interstitialLoaded.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "Interst Loaded " + id; });
    Note("interstitial", "ready", id);
  }));
  sdk.interstitialLoadFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "Interst FAILED " + id + " >err: " + std::to_string(code); });
    Note("interstitial", "fail", id, {{"code", code}});
    LoadFailed(_interstitialFailed);
  }));
  sdk.interstitialDisplayFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut(
        [&] { return "Interst fail Display! " + id + " >err: " + std::to_string(code); });
    Note("interstitial", "fail", id, {{"code", code}});
  }));
  sdk.interstitialHidden.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "Interst Dismissed !! [!]" + id; });
    Note("interstitial", "close", id);
    Ox_ADs::onInterstitialHidden();
  }));
  sdk.interstitialDisplayed.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "Interst Show Success " + id; });
    Note("interstitial", "show", id);
    Ox_ADs::onInterstitialCompleted(id);
    Ox_ADs::onInterstitialShown();
  }));
  sdk.rewardedLoaded.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "REW Loaded " + id; });
    Note("rewarded", "ready", id);
  }));
  sdk.rewardedHidden.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "REW Closed " + id; });
    Note("rewarded", "close", id);
    if (_rewardedFinished) {
      Ox_ADs::onRewardedClosed(id, 0);
      _rewardedFinished = false;
    }
    Ox_ADs::onRewardedHidden();
  }));
  sdk.rewardedLoadFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "REW FAILED ! " + id + " >err: " + std::to_string(code); });
    Note("rewarded", "fail", id, {{"code", code}});
    LoadFailed(_rewardedFailed);
  }));
  sdk.rewardedDisplayFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "FAILED TO DISPLAY " + id; });
    Note("rewarded", "fail", id, {{"code", code}});
  }));
  sdk.rewardedReceivedReward.Add(ThisLaunch([](Id id, const MediationReward& reward) {
    DebugLog::DebugOut(
        [&] { return "REW " + id + " > " + reward.label + " " + std::to_string(reward.amount); });
    Note("rewarded", "reward", id, {{"amount", reward.amount}});
    _rewardedFinished = true;
    Ox_ADs::onRewardedCompleted(id);
  }));
  sdk.rewardedDisplayed.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "REW SHOWN " + id; });
    Note("rewarded", "show", id);
    Ox_ADs::onRewardedShown();
  }));
  sdk.bannerLoaded.Add(ThisLaunch([](Id id) {
    Note("banner", "ready", id);
    Ox_ADs::onBannerLoaded(id);
  }));
  sdk.bannerLoadFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "Banner FAILED " + id + " >err: " + std::to_string(code); });
    Note("banner", "fail", id, {{"code", code}});
  }));
}
