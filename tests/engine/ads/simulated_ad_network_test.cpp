// The simulated second network: what it raises, in which order, what it puts on screen, and
// that the game stands still while a full-screen ad is up.
#include <string>
#include <vector>

#include "engine/ads/simulated_ad_network.h"
#include "engine/device/headless_device.h"
#include "engine/ui/ui_input.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// Builds a network on request and writes down, as plain strings, each event it raises, so a test
// can compare both the events and their order with one list. Time passes only in Run, which means
// that nothing loads or closes between two calls of it.
class SimulatedAdNetworkTest : public EngineFixture {
 protected:
  // Can be called again within a test: the assignment puts a new network in place of the old one,
  // and the handlers are added afresh because they belong to the network. The heard_ list is kept,
  // so empty it with Heard() first.
  void Start(engine::SimulatedAdNetwork::Config config) {
    network_ = std::make_unique<engine::SimulatedAdNetwork>(config);
    auto& n = *network_;
    n.SetClientSideCallbacks(true);
    // Takes arguments of any number and type, so one helper fits events with different signatures.
    // What an event carried is dropped; the handlers written out below are those whose value
    // matters to a test.
    auto note = [this](const char* what) {
      return [this, what](auto&&...) { heard_.push_back(what); };
    };
    n.interstitial.ready.Add(note("ready"));
    n.interstitial.loadFailed.Add(
        [this](const AdError& e) { heard_.push_back("loadFailed " + std::to_string(e.code)); });
    n.interstitial.opened.Add(note("opened"));
    n.interstitial.showSucceeded.Add(note("showSucceeded"));
    n.interstitial.showFailed.Add(note("showFailed"));
    n.interstitial.closed.Add(note("closed"));
    // Interstitials and rewarded videos note the same "opened" and "closed", so a test that shows
    // both kinds cannot tell them apart by these words.
    n.rewarded.opened.Add(note("opened"));
    n.rewarded.availabilityChanged.Add(
        [this](bool on) { heard_.push_back(on ? "available" : "unavailable"); });
    n.rewarded.started.Add(note("started"));
    n.rewarded.rewarded.Add([this](const AdPlacement& p) {
      heard_.push_back("rewarded " + std::to_string(p.rewardAmount));
    });
    n.rewarded.ended.Add(note("ended"));
    n.rewarded.closed.Add(note("closed"));
    n.banner.loaded.Add(note("banner loaded"));
    n.banner.loadFailed.Add(
        [this](const AdError& e) { heard_.push_back("banner failed " + std::to_string(e.code)); });
  }
  // The network goes first, while the engine that its card is shown in still stands.
  void TearDown() override {
    network_.reset();
    EngineFixture::TearDown();
  }
  /// Frames as the run steps them: the network's poll, then the engine's frame.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame. A quotient that comes out as 35.9999 would
    // otherwise be cut to 35, one frame short.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      network_->Poll();
      engine_->Frame(kFrame);
    }
  }
  // Hands over the list and leaves it empty, so each check covers just what was raised since the
  // one before.
  std::vector<std::string> Heard() { return std::exchange(heard_, {}); }

  engine::HeadlessDevice device_;
  // Declared after device_, because members are built in order and destroyed in reverse: the
  // service starts with a finished device and is gone before it.
  ScopedService<Device> deviceService_{device_};
  std::unique_ptr<engine::SimulatedAdNetwork> network_;
  std::vector<std::string> heard_;
};

using Strings = std::vector<std::string>;

TEST_F(SimulatedAdNetworkTest, InterstitialLoadsShowsACardThatPausesTheGameAndClosesByItself) {
  Start({.autoClose = true, .interstitialSeconds = 3});
  network_->Init("5f3c9a1e", {AdUnit::Interstitial});
  network_->LoadInterstitial();
  EXPECT_FALSE(network_->IsInterstitialReady()) << "a load takes its time";
  Run(0.6f);
  EXPECT_EQ(Heard(), (Strings{"ready"}));
  ASSERT_TRUE(network_->IsInterstitialReady());

  network_->ShowInterstitial();
  ASSERT_TRUE(network_->showingAd());
  EXPECT_EQ(Time::timeScale(), 0);
  Selectable* close = engine::ui::FindVisible(engine::kCloseAdHandler);
  ASSERT_NE(close, nullptr) << "the card has a close button";
  const float gameTime = Time::time();
  // The two runs lie on either side of the 3 s set in the config: after 2.9 s the card must still
  // be up, after 3.1 s it must have closed.
  Run(2.9f);
  EXPECT_EQ(Heard(), (Strings{"opened", "showSucceeded"}));
  EXPECT_FLOAT_EQ(Time::time(), gameTime) << "the game stands still behind the card";
  Run(0.2f);
  EXPECT_EQ(Heard(), (Strings{"closed"}));
  EXPECT_FALSE(network_->showingAd());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(network_->IsInterstitialReady()) << "a shown ad is used up";
  EXPECT_EQ(engine::ui::FindVisible(engine::kCloseAdHandler), nullptr);
}

struct RewardedCase {
  const char* name;
  float closeAfter;  // seconds of the countdown before the player closes; < 0: not at all
  Strings heard;
};

TEST_F(SimulatedAdNetworkTest, RewardedVideoPaysOnlyWhenItsCountdownEnds) {
  for (const RewardedCase& c : {
           RewardedCase{"watched",
                        -1,
                        {"opened", "unavailable", "started", "rewarded 1", "ended", "closed"}},
           RewardedCase{"closed early", 2, {"opened", "unavailable", "started", "closed"}},
       }) {
    SCOPED_TRACE(c.name);
    // Countdown and wait add up to 5 + 1 = 6 s, so the 6.1 s run of the watched case reaches the
    // automatic close. The other case closes at 2 s, before the countdown ends, and so hears
    // neither "rewarded" nor "ended".
    Start({.rewardSeconds = 5, .autoClose = true, .afterRewardSeconds = 1});
    network_->Init("5f3c9a1e", {AdUnit::RewardedVideo});
    Run(0.6f);
    EXPECT_EQ(Heard(), (Strings{"available"})) << "rewarded videos load by themselves";
    ASSERT_TRUE(network_->IsRewardedVideoAvailable());
    network_->ShowRewardedVideo();
    if (c.closeAfter >= 0) {
      Run(c.closeAfter);
      engine::ui::FindVisible(engine::kCloseAdHandler)->Click();
      // A few frames for whatever the click sets off, before the events are compared.
      Run(0.1f);
    } else {
      Run(6.1f);
    }
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_FALSE(network_->showingAd());
    EXPECT_EQ(Time::timeScale(), 1);
    Run(0.6f);
    EXPECT_EQ(Heard(), (Strings{"available"})) << "the next video loads after a close";
  }
}

struct FailCase {
  const char* name;
  bool fill;
  Reachability reach;
  int code;
};

TEST_F(SimulatedAdNetworkTest, NoFillAndNoConnectionFailEveryLoadAndShow) {
  for (const FailCase& c : {FailCase{"no fill", false, Reachability::ViaLocalArea, 509},
                            FailCase{"offline", true, Reachability::NotReachable, 520}}) {
    SCOPED_TRACE(c.name);
    // Set in each round because device_ outlives the network that Start replaces: a value written
    // here stays until it is written again.
    device_.config().reachability = c.reach;
    Start({.fill = c.fill});
    network_->Init("5f3c9a1e", {AdUnit::Interstitial, AdUnit::RewardedVideo, AdUnit::Banner});
    network_->LoadInterstitial();
    network_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    // Asked for before the load has failed, so the bannerShown check below also shows that a
    // waiting request does not put up a banner without an ad.
    network_->DisplayBanner();
    Run(0.6f);
    const std::string code = std::to_string(c.code);
    // Both load failures carry the code of the case, while the rewarded video, which nobody asked
    // to load, reports only that it is unavailable.
    EXPECT_EQ(Heard(), (Strings{"loadFailed " + code, "unavailable", "banner failed " + code}));
    EXPECT_FALSE(network_->IsInterstitialReady());
    EXPECT_FALSE(network_->IsRewardedVideoAvailable());
    EXPECT_FALSE(network_->bannerShown());
    network_->ShowInterstitial();
    Run(0.1f);
    EXPECT_EQ(Heard(), (Strings{"showFailed"}));
    EXPECT_FALSE(network_->showingAd());
  }
}

TEST_F(SimulatedAdNetworkTest, RequestsOfKindsNotStartedFailAndABadAppKeyStartsNothing) {
  Start({});
  LogCapture log;
  network_->Init("not-a-key", {AdUnit::Interstitial, AdUnit::Banner});
  EXPECT_EQ(
      log.Matching("ADS: settings.json: the app key (\"ad_app_key\") is not 8 hexadecimal digits")
          .size(),
      1u);
  network_->LoadInterstitial();
  network_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  Run(0.6f);
  // Both kinds were named in Init, yet both fail as not started: the malformed key stops them all.
  // The failure still arrives as an event, so the caller is not left waiting.
  EXPECT_EQ(Heard(), (Strings{"loadFailed 508", "banner failed 508"}));
}

TEST_F(SimulatedAdNetworkTest, BannerAskedForBeforeItLoadedShowsOnceLoadedUntilHidden) {
  Start({});
  network_->Init("5f3c9a1e", {AdUnit::Banner});
  network_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  network_->DisplayBanner();
  EXPECT_FALSE(network_->bannerShown());
  Run(0.6f);
  EXPECT_EQ(Heard(), (Strings{"banner loaded"}));
  EXPECT_TRUE(network_->bannerShown());
  EXPECT_EQ(Time::timeScale(), 1) << "a banner does not pause the game";
  network_->HideBanner();
  EXPECT_FALSE(network_->bannerShown());
}

TEST_F(SimulatedAdNetworkTest, NothingIsRaisedWithoutClientSideCallbacks) {
  Start({});
  // Start has switched the callbacks on, so they are switched off again before Init. Only the
  // events fall silent: the load goes on, and its state can still be asked for, as the last check
  // shows.
  network_->SetClientSideCallbacks(false);
  network_->Init("5f3c9a1e", {AdUnit::Interstitial});
  network_->LoadInterstitial();
  Run(0.6f);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(network_->IsInterstitialReady());
}

}  // namespace
