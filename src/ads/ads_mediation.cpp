/*
 * Turns SDK notifications into trace records, flags in the run's State and calls on the Ox_ADs
 * policy. Init comes first: it registers the handlers, and the start-up handler sets the flag
 * without which no banner counts as shown. A rewarded video passes through two handlers, one
 * noting the reward and one paying it out at the close. Every handler is wrapped so that it falls
 * silent once the State is destroyed.
 */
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

template <class F>
auto ThisLaunch(F handler) {
  // The closure keeps its own copy of the shared pointer, so the flag stays readable after the
  // State is gone. The copy is made while wrapping and is dereferenced unchecked, so launchAlive
  // must be set beforehand.
  return [alive = ADs_Mediation::state().launchAlive, handler](auto&&... args) {
    if (*alive) handler(args...);
  };
}

// The default `extra` is a null value, not an object, and is left out of the merge.
void Note(const char* format, const char* action, const std::string& id, Json extra = {}) {
  Json fields = {{"unit", id}};
  if (extra.is_object()) fields.update(extra);
  ad_trace::Record(ad_trace::kMediation, format, action, std::move(fields));
}

void LoadFailed(bool& flag) {
  flag = true;
  TimerCall::RunLater(ADs_Mediation::CheckFailed, kCheckFailedDelay);
}

// All matches each kind, a single kind only itself, and None matches none of the three kinds asked
// about here.
bool AsksFor(ADType asked, ADType kind) {
  return asked == ADType::All || asked == kind;
}

}  // namespace

// The handlers are not taken off the SDK, since it may be gone with its run.
ADs_Mediation::State::~State() {
  // Null when Init never ran. Writing through the pointer reaches the handlers' copies; merely
  // dropping it would leave them reading true.
  if (launchAlive) *launchAlive = false;
}

void ADs_Mediation::ResetForLaunch() {
  RunOwned<State>::Forget();
}

void ADs_Mediation::Init(ADType adType, bool showBannerAuto) {
  State& s = state();
  // A second registration would run every handler twice and so double the impression counts.
  if (s._initialized) return;
  s._adTypes = adType;
  s._initialized = true;
  s._showBanneAuto = showBannerAuto;
  RegisterHandlers();
  for (auto [kind, format] :
       {std::pair{ADType::Interstitial, "interstitial"}, std::pair{ADType::Rewarded, "rewarded"},
        std::pair{ADType::Banner, "banner"}})
    if (AsksFor(adType, kind)) ad_trace::Record(ad_trace::kMediation, format, "init");
}

bool ADs_Mediation::ShowRewardedVideo() {
  // Clears a reward left from an earlier video, so that it cannot pay at the close of the next
  // one.
  state()._rewardedFinished = false;
  return false;
}

bool ADs_Mediation::ShowBanner(bool) {
  State& s = state();
  // Before the SDK has started the flag stays down, so a later call can still succeed. Once the
  // banner counts as shown, a repeated call matches neither branch and traces nothing.
  if (!s._bannerCreated && s._initializedCore) {
    s._bannerCreated = true;
    ad_trace::Record(ad_trace::kMediation, "banner", "show");
  } else if (!s._initializedCore) {
    ad_trace::Record(ad_trace::kMediation, "banner", "fail",
                     {{"reason", "the mediation network has not started"}});
  }
  return true;
}

// One check clears both flags: if an interstitial load fails at 0 s and a rewarded one at 1.5 s,
// the check at 2 s ends both.
void ADs_Mediation::CheckFailed() {
  state()._interstitialFailed = false;
  state()._rewardedFailed = false;
}

void ADs_Mediation::RegisterHandlers() {
  MediationSdk& sdk = Service<MediationSdk>::Get();
  // Must precede the first ThisLaunch below, which copies this pointer.
  state().launchAlive = std::make_shared<bool>(true);
  using Id = const std::string&;
  sdk.sdkInitialized.Add(ThisLaunch([](const std::string& configuration) {
    DebugLog::DebugOut([&] { return "INIT AD SDK COMPLETED >> " + configuration; });
    State& s = state();
    // Set before the ShowBanner call, which would otherwise trace a failure instead of marking the
    // banner.
    s._initializedCore = true;
    if (s._showBanneAuto && AsksFor(s._adTypes, ADType::Banner)) ShowBanner(false);
  }));
  sdk.interstitialLoaded.Add(ThisLaunch([](Id id) {
    DebugLog::DebugOut([&] { return "Interst Loaded " + id; });
    Note("interstitial", "ready", id);
  }));
  sdk.interstitialLoadFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "Interst FAILED " + id + " >err: " + std::to_string(code); });
    Note("interstitial", "fail", id, {{"code", code}});
    LoadFailed(state()._interstitialFailed);
  }));
  // A failed display is only logged and traced; the failed flag and its timer belong to loads.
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
    // Set only if the reward came before the close; a video closed early skips the payout but
    // still raises the hidden signal. The action gets 0 whatever amount the SDK reported.
    if (state()._rewardedFinished) {
      Ox_ADs::onRewardedClosed(id, 0);
      state()._rewardedFinished = false;
    }
    Ox_ADs::onRewardedHidden();
  }));
  sdk.rewardedLoadFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "REW FAILED ! " + id + " >err: " + std::to_string(code); });
    Note("rewarded", "fail", id, {{"code", code}});
    LoadFailed(state()._rewardedFailed);
  }));
  sdk.rewardedDisplayFailed.Add(ThisLaunch([](Id id, int code) {
    DebugLog::DebugOut([&] { return "FAILED TO DISPLAY " + id; });
    Note("rewarded", "fail", id, {{"code", code}});
  }));
  sdk.rewardedReceivedReward.Add(ThisLaunch([](Id id, const MediationReward& reward) {
    DebugLog::DebugOut(
        [&] { return "REW " + id + " > " + reward.label + " " + std::to_string(reward.amount); });
    Note("rewarded", "reward", id, {{"amount", reward.amount}});
    // The impression is counted now, while the payout waits for rewardedHidden.
    state()._rewardedFinished = true;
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
