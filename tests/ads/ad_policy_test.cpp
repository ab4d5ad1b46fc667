// The ad policy's pacing of the level-end interstitial, its impression counters and its
// open/close notifications, and the mediation adapter's state behind it.
#include <vector>

#include "ads/ad_policy_fixture.h"
#include "ads/ads_mediation.h"

namespace {

class AdPolicyTest : public AdPolicyFixture {
 protected:
  // Asks n times in a row without moving the clock, so after one interstitial counts as shown, the
  // interval test sees no time passed.
  std::vector<bool> Occasions(int n) {
    std::vector<bool> shown;
    for (int i = 0; i < n; ++i) shown.push_back(Ox_ADs::ShowInterstitialAuto());
    return shown;
  }
};

TEST_F(AdPolicyTest, FreshInstallRefusesTheFirstLevelEndAndPacesTheNextOnes) {
  // The editor counts an interstitial as shown, so the interval test becomes visible: the second
  // occasion passes it, the third comes too soon after.
  for (const bool editor : {true, false}) {
    SCOPED_TRACE(editor ? "editor" : "device");
    Relaunch();
    stats().SetAdCounter(0);
    SetEditor(editor);
    // From a counter of 0 the first occasion is refused in both modes. Refused occasions are
    // counted too, which is why the counter reaches 3 even on the device, where nothing is shown.
    EXPECT_EQ(Occasions(3), (std::vector<bool>{false, editor, false}));
    EXPECT_EQ(stats().adCounter(), 3);
    EXPECT_EQ(stats().HasTempVar("last_show_interstitial_time"), editor)
        << "a device never stores the time on this path";
  }
}

// A start of 99 keeps the ordinary pacing out of reach for six occasions, so the one interstitial
// can only come from the show-at-level setting. It falls on the fifth occasion, when four have
// already been counted.
TEST_F(AdPolicyTest, ShowAtLevelSkipsTheIntervalTestAndStillCounts) {
  SetEditor(true);
  Remote(
      {{"ad_interstitial_show_at_level", int64_t{4}}, {"ad_interstitial_start_at", int64_t{99}}});
  EXPECT_EQ(Occasions(6), (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_EQ(stats().adCounter(), 6);
}

TEST_F(AdPolicyTest, IntervalCountsWholeSecondsOfRealTime) {
  SetEditor(true);
  // A counter of 1 puts the player past the refused first occasion, leaving the interval as the
  // only thing under test.
  stats().SetAdCounter(1);
  SetRealTime(100.7);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto());
  EXPECT_EQ(stats().GetTempVarInt("last_show_interstitial_time", -1), 100);
  SetRealTime(143.9);
  EXPECT_FALSE(Ox_ADs::ShowInterstitialAuto()) << "143 - 100 is under the 44 s of the day";
  // Both times are cut to whole seconds before they are subtracted: 143 - 100 = 43 is refused,
  // while 144 - 100 = 44 passes although only 43.3 s have really gone by since 100.7.
  SetRealTime(144.0);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto());
}

// Remote intervals are outside input: one below 0 waits for nothing, one beyond a day waits a
// day, and neither overflows the time arithmetic.
TEST_F(AdPolicyTest, IntervalsOutOfRangeAreHeldWithinADay) {
  SetEditor(true);
  stats().SetAdCounter(1);
  Remote({{"ad_interstitial_interval_day0", int64_t{INT32_MIN}}});
  SetRealTime(10);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto());
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto()) << "a negative interval waits for nothing";

  Remote({{"ad_interstitial_interval_day0", int64_t{INT32_MAX}}});
  SetRealTime(20);
  EXPECT_FALSE(Ox_ADs::ShowInterstitialAuto());
  // Exactly one day after the show at 10 s. Only the engine's real time moves; the device clock
  // that gives the day number stays put, so the day 0 key still applies.
  SetRealTime(10 + 86400);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto()) << "a day at most";
}

// Two clocks are in play: device_.Pass changes the day, which picks the interval, and SetRealTime
// changes the seconds measured against it. The 60 s gap on day 2 would satisfy the 44 s default,
// so its refusal proves the day's own key is used; the 70 s gap on day 3 is under 120 s, so its
// success proves that key no longer is.
TEST_F(AdPolicyTest, ADayKeyOfItsOwnAppliesOnThatDayOnly) {
  SetEditor(true);
  stats().SetAdCounter(1);
  Remote({{"ad_interstitial_interval_day2", int64_t{120}}});
  device_.Pass(2 * 86400.0);
  ASSERT_EQ(stats().DaysFromStart(), 2);
  SetRealTime(10);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto());
  SetRealTime(70);
  EXPECT_FALSE(Ox_ADs::ShowInterstitialAuto()) << "day 2 waits 120 s";
  device_.Pass(86400.0);
  SetRealTime(80);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto());
  SetRealTime(123);
  EXPECT_FALSE(Ox_ADs::ShowInterstitialAuto());
  SetRealTime(124);
  EXPECT_TRUE(Ox_ADs::ShowInterstitialAuto()) << "day 3 falls back to the 44 s of any day";
}

TEST_F(AdPolicyTest, RewardedVideoIsRefusedOnADeviceAndPaidAtOnceInTheEditor) {
  // Starts at -1 because the editor pays out 0, which could not be told from a callback that never
  // ran.
  int paid = -1;
  EXPECT_FALSE(Ox_ADs::ShowRewardedVideo([&](int v) { paid = v; }));
  EXPECT_FALSE(Ox_ADs::_RewardedCompleted()) << "a refused request keeps no callback";
  EXPECT_EQ(paid, -1);
  SetEditor(true);
  EXPECT_TRUE(Ox_ADs::ShowRewardedVideo([&](int v) { paid = v; }));
  EXPECT_EQ(paid, 0);
}

// One row of the banner table; the banner is up at start-up only when the types include it and
// showBannerAuto is set, and the last two rows each lack one of these.
struct BannerCase {
  ADType types;
  bool showBannerAuto;
  bool shownAtStartUp;
};

TEST_F(AdPolicyTest, BannerCountsAsShownOnlyOnceTheSdkHasStarted) {
  for (const BannerCase c :
       {BannerCase{ADType::All, true, true}, BannerCase{ADType::Banner, true, true},
        BannerCase{ADType::All, false, false}, BannerCase{ADType::Interstitial, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.types) * 10 + c.showBannerAuto);
    // A second Init changes nothing, so each row needs the ad state of a new launch for its own
    // arguments to take effect.
    Ox_ADs::ResetForLaunch();
    EXPECT_TRUE(Ox_ADs::ShowBanner(true)) << "true even when nothing is there";
    Ox_ADs::Init(c.types, c.showBannerAuto);
    EXPECT_TRUE(Ox_ADs::ShowBanner(false));
    EXPECT_FALSE(Ox_ADs::HasBanner()) << "the run controller asks again at the next restart";
    mediation_.StartUp();
    EXPECT_EQ(Ox_ADs::HasBanner(), c.shownAtStartUp);
    // An explicit request once the SDK is running brings the banner up in every row, even the one
    // that asked for interstitials only.
    Ox_ADs::ShowBanner(false);
    EXPECT_TRUE(Ox_ADs::HasBanner());
    Ox_ADs::HideBanner(false);
    EXPECT_FALSE(Ox_ADs::HasBanner());
  }
}

// The second Init must neither replace the first one's settings nor subscribe to the SDK again:
// doubled handlers would count 4 impressions for the two played here. The false values in opened
// and closed mark the ads as not rewarded.
TEST_F(AdPolicyTest, InterstitialImpressionsAreCountedOnceEachEvenAfterASecondInit) {
  std::vector<bool> opened, closed;
  Ox_ADs::_AdShown().Add([&](bool rewarded) { opened.push_back(rewarded); });
  Ox_ADs::_AdHidden().Add([&](bool rewarded) { closed.push_back(rewarded); });
  Ox_ADs::Init(ADType::Banner, false);
  Ox_ADs::Init(ADType::All, true);
  EXPECT_EQ(ADs_Mediation::state()._adTypes, ADType::Banner);
  EXPECT_FALSE(ADs_Mediation::state()._showBanneAuto);

  const int before = Stored("ad_impr_interstitial");
  mediation_.PlayInterstitial();
  mediation_.PlayInterstitial();
  EXPECT_EQ(Stored("ad_impr_interstitial"), before + 2);
  EXPECT_EQ(stats().GetTempVarInt("ad_impr_interstitial_daily", 0), 2);
  EXPECT_EQ(Watched("interstitial"), 2);
  EXPECT_EQ(opened, (std::vector<bool>{false, false}));
  EXPECT_EQ(closed, (std::vector<bool>{false, false}));

  mediation_.LoadBanner();
  EXPECT_EQ(Stored("ad_impr_banner"), 1);
  EXPECT_EQ(Watched("banner"), 1);
  // The handlers refer to this test's local vectors, so they must be gone before it returns.
  Ox_ADs::_AdShown().Clear();
  Ox_ADs::_AdHidden().Clear();
}

// The restarting case runs first, so the second pass also shows that a new launch has dropped the
// stored time; a leftover one would fail the HasTempVar check.
TEST_F(AdPolicyTest, OnlyAPaidOutRewardedVideoCallsBackAndRestartsTheInterval) {
  for (const bool restartsInterval : {true, false}) {
    SCOPED_TRACE(restartsInterval);
    Relaunch();
    Ox_ADs::ResetForLaunch();
    Remote({{"ad_interstitial_rewarded_interval", restartsInterval}});
    std::vector<int> paid;
    Ox_ADs::_RewardedCompleted() = [&](int v) { paid.push_back(v); };
    Ox_ADs::Init(ADType::All, true);
    // Relative to the current time because the engine, and so its clock, carries over from the
    // first pass. The half second makes the cut to whole seconds visible.
    SetRealTime(engine_->clock().realtime() + 30.5);
    mediation_.PlayRewarded(false);
    EXPECT_TRUE(paid.empty()) << "closed before it paid";
    mediation_.PlayRewarded(true);
    EXPECT_EQ(paid, (std::vector<int>{0}));
    EXPECT_EQ(Stored("ad_impr_rewarded"), 1);
    EXPECT_EQ(stats().HasTempVar("last_show_interstitial_time"), restartsInterval);
    if (restartsInterval) {
      EXPECT_EQ(stats().GetTempVarInt("last_show_interstitial_time", -1),
                static_cast<int>(engine_->clock().realtime()));
    }
    // This counter is stored and outlives the relaunch; left at 1, it would read 2 in the second
    // pass.
    stats().SetParam("ad_impr_rewarded", 0);
  }
}

TEST_F(AdPolicyTest, AFailedLoadStaysPendingForTwoSecondsOfRealTime) {
  Ox_ADs::Init(ADType::All, true);
  mediation_.FailLoads(3);
  EXPECT_TRUE(ADs_Mediation::state()._interstitialFailed);
  EXPECT_TRUE(ADs_Mediation::state()._rewardedFailed);
  // Whole frames are run here, where SetRealTime would only move the clock, so that the delayed
  // calls get their turn. The checks at 1.9 s and 2.1 s bracket the two seconds with room for
  // frame rounding.
  StepSeconds(1.9f);
  EXPECT_TRUE(ADs_Mediation::state()._interstitialFailed);
  StepSeconds(0.2f);
  EXPECT_FALSE(ADs_Mediation::state()._interstitialFailed);
  EXPECT_FALSE(ADs_Mediation::state()._rewardedFailed);
}

}  // namespace
