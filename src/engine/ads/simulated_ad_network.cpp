/*
 * Acts out an ad network inside the game. Each ad unit has a load state that goes from none to
 * pending to ready, and showing a full-screen ad sets it back to none. Requests change that state
 * or open a view, and their outcome is queued as notifications. Poll moves everything on: it
 * answers loads that have come due, counts a reward down and pays it, closes ads by itself if so
 * configured, then raises the queue. One full-screen card is up at a time, with the game's time
 * scale at 0 under it.
 */
#include "engine/ads/simulated_ad_network.h"

#include <cctype>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

namespace {

constexpr int kNotInitialised = 508;
constexpr int kNoFill = 509;
constexpr int kNoConnection = 520;
constexpr int kAlreadyShowing = 526;

bool IsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  // The unsigned type matters: std::isxdigit is undefined for negative char values.
  for (unsigned char c : key)
    if (!std::isxdigit(c)) return false;
  return true;
}

AdError NotInitialised(AdUnit unit) {
  return {kNotInitialised, std::string(AdUnitName(unit)) + " was not initialised"};
}

}  // namespace

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // A view still up means its scene, and so its engine, is still alive.
  if (card_) {
    RemoveTestAdView(card_);
    Time::SetTimeScale(resumeScale_);
  }
  RemoveTestAdView(bannerView_);
}

// Realtime, because OpenCard sets the time scale to 0 and the countdown must still run under the
// card.
double SimulatedAdNetwork::Now() {
  Engine* e = Engine::Current();
  return e ? e->clock().realtime() : 0;
}

SimulatedAdNetwork::Kind& SimulatedAdNetwork::KindOf(AdUnit unit) {
  switch (unit) {
    case AdUnit::Interstitial:
      return interstitial_;
    case AdUnit::RewardedVideo:
      return rewarded_;
    case AdUnit::Banner:
      break;
  }
  return banner_;
}

void SimulatedAdNetwork::ValidateIntegration() {
  LogInfo("ADS", "integration check: simulated network in test mode, no adapters needed");
}

void SimulatedAdNetwork::SetAdaptersDebug(bool on) {
  LogInfo("ADS", std::string("adapters debug ") + (on ? "on" : "off"));
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) {
  LogInfo("ADS", std::string("application ") + (paused ? "paused" : "resumed"));
}

// A bad key returns before any kind is marked, so this call starts no load and raises no
// notification.
void SimulatedAdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  if (!IsAppKey(appKey)) {
    LogWarning("ADS",
               "settings.json: the app key (\"ad_app_key\") is not 8 hexadecimal digits: "
               "the network does not start");
    return;
  }
  for (AdUnit unit : units) {
    KindOf(unit).initialised = true;
    // Rewarded videos load by themselves once their kind is started.
    if (unit == AdUnit::RewardedVideo) RequestLoad(unit);
  }
}

// Only a kind in state None takes a request. With a load time of 2 s, a request at 10 s is due at
// 12 s, and another at 11 s does not push that back.
void SimulatedAdNetwork::RequestLoad(AdUnit unit) {
  Kind& kind = KindOf(unit);
  if (kind.load != Load::None) return;
  kind.load = Load::Pending;
  kind.due = Now() + config_.loadSeconds;
}

// Code 0 means success. This is judged when the load comes due, not when it was requested, and a
// missing connection is reported ahead of a missing fill.
AdError SimulatedAdNetwork::LoadError(AdUnit unit) const {
  if (Service<Device>::Get().internetReachability() == Reachability::NotReachable)
    return {kNoConnection, "No internet connection"};
  if (!config_.fill) return {kNoFill, std::string("No ") + AdUnitName(unit) + " to show"};
  return {};
}

void SimulatedAdNetwork::AnswerLoad(AdUnit unit) {
  Kind& kind = KindOf(unit);
  const AdError error = LoadError(unit);
  kind.load = error.code ? Load::None : Load::Ready;
  switch (unit) {
    case AdUnit::Interstitial:
      if (error.code)
        Post(interstitial.loadFailed, error);
      else
        Post(interstitial.ready);
      break;
    case AdUnit::RewardedVideo:
      Post(rewarded.availabilityChanged, error.code == 0);
      break;
    case AdUnit::Banner:
      if (error.code) {
        Post(banner.loadFailed, error);
        break;
      }
      Post(banner.loaded);
      // DisplayBanner may have come before the load was done; its wish is met here.
      if (bannerWanted_) SetBannerView(true);
      break;
  }
}

void SimulatedAdNetwork::LoadInterstitial() {
  if (!interstitial_.initialised)
    return Post(interstitial.loadFailed, NotInitialised(AdUnit::Interstitial));
  // A second request for a loaded ad is answered again, as the SDK does.
  if (interstitial_.load == Load::Ready) return Post(interstitial.ready);
  RequestLoad(AdUnit::Interstitial);
}

// A loaded ad does not count as ready while a card is up, since ShowInterstitial would refuse it.
bool SimulatedAdNetwork::IsInterstitialReady() {
  return interstitial_.load == Load::Ready && !card_;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() {
  return rewarded_.load == Load::Ready && !card_;
}

void SimulatedAdNetwork::ShowInterstitial() {
  if (card_)
    return Post(interstitial.showFailed, AdError{kAlreadyShowing, "An ad is already showing"});
  if (interstitial_.load != Load::Ready)
    return Post(interstitial.showFailed, AdError{kNoFill, "No interstitial is loaded"});
  // The loaded ad is used up here; the next show needs a new LoadInterstitial. The refusals above
  // leave the load state alone.
  interstitial_.load = Load::None;
  OpenCard(false);
  Post(interstitial.opened);
  Post(interstitial.showSucceeded);
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  if (card_) return Post(rewarded.showFailed, AdError{kAlreadyShowing, "An ad is already showing"});
  if (rewarded_.load != Load::Ready)
    return Post(rewarded.showFailed, AdError{kNoFill, "No rewarded video is available"});
  rewarded_.load = Load::None;
  OpenCard(true);
  Post(rewarded.opened);
  Post(rewarded.availabilityChanged, false);
  Post(rewarded.started);
}

void SimulatedAdNetwork::OpenCard(bool isRewarded) {
  // Replaces the whole record, so the payment of the ad before is not carried over.
  showing_ = {.rewarded = isRewarded, .openedAt = Now()};
  auto onClick = [this] {
    if (showing_.rewarded)
      Post(rewarded.clicked, config_.placement);
    else
      Post(interstitial.clicked);
  };
  card_ = BuildTestAdCard(
      isRewarded ? TestAdKind::Rewarded : TestAdKind::Interstitial, [this] { CloseAd(); }, onClick);
  // The card can be destroyed without CloseAd; clearing the pointer keeps Poll from touching a
  // dead view.
  card_->onDestroyed = [this] { card_ = nullptr; };
  if (isRewarded) ShowCountdown(config_.rewardSeconds);
  // Saved before the scale is zeroed: a game running at 0.5 goes to 0 and back to 0.5 in CloseAd.
  resumeScale_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void SimulatedAdNetwork::ShowCountdown(double secondsLeft) {
  if (Text* status = card_->status.get())
    status->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

// Needs a card that is up. Setting `paid` keeps Poll from paying again, and `paidAt` starts the
// wait before an automatic close.
void SimulatedAdNetwork::Pay() {
  showing_.paid = true;
  showing_.paidAt = Now();
  if (Text* status = card_->status.get()) status->text = "Reward earned";
  Post(rewarded.rewarded, config_.placement);
  Post(rewarded.ended);
}

// Reached from the card's close callback and from Poll. A video closed before Pay has run reports
// closed without a reward. Its successor starts loading only here.
void SimulatedAdNetwork::CloseAd() {
  if (!card_) return;
  RemoveTestAdView(card_);
  card_ = nullptr;
  Time::SetTimeScale(resumeScale_);
  if (!showing_.rewarded) return Post(interstitial.closed);
  Post(rewarded.closed);
  RequestLoad(AdUnit::RewardedVideo);
}

void SimulatedAdNetwork::LoadBanner(BannerSize, BannerPosition position) {
  if (!banner_.initialised) return Post(banner.loadFailed, NotInitialised(AdUnit::Banner));
  // Read when the view is built, so a banner already up keeps its place.
  bannerTop_ = position == BannerPosition::Top;
  RequestLoad(AdUnit::Banner);
}

void SimulatedAdNetwork::DisplayBanner() {
  bannerWanted_ = true;
  if (banner_.load == Load::Ready) SetBannerView(true);
}

void SimulatedAdNetwork::HideBanner() {
  // Also stops a load still pending from showing the banner when it arrives. A loaded banner stays
  // loaded, so DisplayBanner can bring it back without a new request.
  bannerWanted_ = false;
  SetBannerView(false);
}

void SimulatedAdNetwork::SetBannerView(bool shown) {
  if (!shown) {
    RemoveTestAdView(bannerView_);
    bannerView_ = nullptr;
    return;
  }
  if (bannerView_) return;
  // A click opens the advertiser's page and comes back at once.
  bannerView_ = BuildTestBanner(bannerTop_, [this] {
    Post(banner.clicked);
    Post(banner.screenPresented);
    Post(banner.leftApplication);
    Post(banner.screenDismissed);
  });
  bannerView_->onDestroyed = [this] { bannerView_ = nullptr; };
}

void SimulatedAdNetwork::Poll() {
  if (!Engine::Current()) return;
  const double now = Now();
  for (AdUnit unit : {AdUnit::Interstitial, AdUnit::RewardedVideo, AdUnit::Banner}) {
    const Kind& kind = KindOf(unit);
    if (kind.load == Load::Pending && now >= kind.due) AnswerLoad(unit);
  }
  if (card_ && showing_.rewarded && !showing_.paid) {
    // With a reward after 5 s and a card opened at 100 s, a poll at 102.3 s leaves 2.7 and shows
    // 3; the poll at 105 s pays.
    const double left = config_.rewardSeconds - (now - showing_.openedAt);
    if (left <= 0)
      Pay();
    else
      ShowCountdown(left);
  }
  if (card_ && config_.autoClose) {
    // A rewarded video counts from its payment, an interstitial from its opening.
    const bool due = showing_.rewarded
                         ? showing_.paid && now - showing_.paidAt >= config_.afterRewardSeconds
                         : now - showing_.openedAt >= config_.interstitialSeconds;
    if (due) CloseAd();
  }
  // Handlers may request more; what they cause is raised at the next poll.
  std::vector<std::function<void()>> due;
  // Swapped out first, so that a handler that posts does not grow the vector being walked.
  due.swap(pending_);
  for (auto& raise : due) raise();
}

}  // namespace engine
