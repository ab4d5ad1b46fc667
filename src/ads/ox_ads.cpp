/*
 * Decides when an ad is asked for, counts impressions and holds the payout action until a rewarded
 * video closes. Requests go down to ADs_Mediation, whose SDK handlers come back through the on...
 * functions. Pacing rests on values kept in Ox_Stats: the occasion counter, the remote thresholds
 * and the time of the last interstitial, which a paid-out video may also move.
 */
#include "ads/ox_ads.h"

#include <algorithm>
#include <cstdint>

#include "ads/ad_trace.h"
#include "ads/ads_mediation.h"
#include "analytics/ox_metrica.h"
#include "platform/device.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "services/debug_log.h"

namespace {

constexpr const char* kLastInterstitialTime = "last_show_interstitial_time";
constexpr int kMaxIntervalSeconds = 24 * 60 * 60;

int WholeSecondsSinceStart() {
  return static_cast<int>(Time::realtimeSinceStartup());
}

void TraceFail(const char* format, const char* reason) {
  ad_trace::Record(ad_trace::kMediation, format, "fail", {{"reason", reason}});
}

}  // namespace

void Ox_ADs::ResetForLaunch() {
  state()._initialized = false;
  state()._RewardedCompleted = nullptr;
  ADs_Mediation::ResetForLaunch();
}

bool Ox_ADs::InEditor() {
  return Service<Device>::Get().isEditor();
}

void Ox_ADs::Init(ADType adType, bool showBannerAuto) {
  state()._initialized = true;
  ADs_Mediation::Init(adType, showBannerAuto);
}

bool Ox_ADs::ShowInterstitial() {
  if (InEditor()) {
    ad_trace::Record(ad_trace::kMediation, "interstitial", "show", {{"editor", true}});
    return true;
  }
  ADs_Mediation::ShowInterstitial();
  TraceFail("interstitial", "the mediation network is not asked");
  return false;
}

bool Ox_ADs::HasRewardedVideo() {
  return InEditor();
}

bool Ox_ADs::ShowRewardedVideo(RewardAction rewEvent) {
  // Refused before the store below, so `rewEvent` is dropped and an action stored earlier stays in
  // place.
  if (!HasRewardedVideo()) {
    TraceFail("rewarded", "no rewarded video");
    return false;
  }
  _RewardedCompleted() = std::move(rewEvent);
  if (InEditor()) {
    ad_trace::Record(ad_trace::kMediation, "rewarded", "show", {{"editor", true}});
    ad_trace::Record(ad_trace::kMediation, "rewarded", "reward", {{"editor", true}});
    // Calling an empty std::function throws, hence the test.
    if (_RewardedCompleted()) _RewardedCompleted()(0);
    return true;
  }
  ADs_Mediation::ShowRewardedVideo();
  return false;
}

bool Ox_ADs::ShowBanner(bool) {
  ADs_Mediation::ShowBanner(false);
  return true;
}

void Ox_ADs::HideBanner(bool) {
  ADs_Mediation::HideBanner(false);
}

bool Ox_ADs::HasBanner() {
  return ADs_Mediation::HasBanner();
}

bool Ox_ADs::ShowInterstitialAuto() {
  Ox_Stats& stats = Ox_Stats::Instance();
  const int counter = stats.adCounter();
  bool shown = false;
  // This level skips the interval check. Its default of -1 matches no counter from 0 up, and the
  // default start of 1 leaves occasion 0 without an ad.
  if (counter == stats.GetRemoteInt("ad_interstitial_show_at_level", -1)) {
    shown = ShowInterstitial();
  } else if (counter >= stats.GetRemoteInt("ad_interstitial_start_at", 1)) {
    const int fallback = stats.GetRemoteInt("ad_interstitial_interval_day_x", 44);
    // On day 3 the key is "ad_interstitial_interval_day3"; without it the day_x value applies, and
    // without that 44 seconds.
    const std::string key = "ad_interstitial_interval_day" + std::to_string(stats.DaysFromStart());
    shown = ShowInterstitialInterval(stats.GetRemoteInt(key, fallback));
  }
  // Moves on even when nothing was shown, so the exact-level rule above gets one chance per
  // counter value.
  stats.SetAdCounter(stats.adCounter() + 1);
  return shown;
}

bool Ox_ADs::ShowInterstitialInterval(int seconds) {
  Ox_Stats& stats = Ox_Stats::Instance();
  // A remote interval is outside input: held within a day, so no difference with it overflows.
  const int64_t interval = std::clamp(seconds, 0, kMaxIntervalSeconds);
  const int64_t now = WholeSecondsSinceStart();
  // With no time stored, the default makes the difference equal the interval, so the first request
  // passes: at 10 s with interval 44, last is -34 and 44 < 44 is false. With last at 100 and now
  // at 130, 30 < 44 refuses.
  const int64_t last = stats.GetTempVarInt(kLastInterstitialTime, static_cast<int>(now - interval));
  if (now - last < interval) return false;
  // The time is stored only after a success, so a refused request does not start a new interval.
  if (!ShowInterstitial()) return false;
  stats.SetTempVar(kLastInterstitialTime, static_cast<int>(now));
  return true;
}

// Each load the SDK reports counts as one impression, whether or not the banner is marked shown.
void Ox_ADs::onBannerLoaded(const std::string&) {
  Ox_Stats::Instance().ParamIncInt("ad_impr_banner", 1);
  Ox_Metrica::SendEvent("video_ads_watch", "ad_type", "banner");
}

void Ox_ADs::onInterstitialCompleted(const std::string&) {
  DebugLog::PanelOut(1, "onInterstitialCompleted");
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.ParamIncInt("ad_impr_interstitial", 1);
  Ox_Metrica::SendEvent("video_ads_watch", "ad_type", "interstitial");
  stats.SetTempVar("ad_impr_interstitial_daily",
                   stats.GetTempVarInt("ad_impr_interstitial_daily", 0) + 1);
}

void Ox_ADs::onRewardedCompleted(const std::string&) {
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.ParamIncInt("ad_impr_rewarded", 1);
  // A paid-out video counts as an interstitial for the pacing.
  if (stats.GetRemoteBool("ad_interstitial_rewarded_interval", true))
    stats.SetTempVar(kLastInterstitialTime, WholeSecondsSinceStart());
}

// Reached only for a video that paid out; the adapter checks that before calling.
void Ox_ADs::onRewardedClosed(const std::string&, int value) {
  if (_RewardedCompleted()) _RewardedCompleted()(value);
}
