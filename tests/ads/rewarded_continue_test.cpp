// The second network's rewarded videos in the running game: a "Continue" video that pays out
// continues the crashed run exactly as the continue button does; one closed early, one that is
// not there, one that pays out after a restart, or one shown in place of a missing interstitial
// continues nothing.
#include "ads/show_interstitial_script.h"
#include "ads/show_rewarded_video_script.h"
#include "engine/ads/test_ad_views.h"
#include "screens/ox_end_windows.h"
#include "support/game_fixture.h"

namespace {

struct RunState {
  bool overVisible;
  bool killed;
  bool continued;
  Vec3 ball;
};

class RewardedContinueTest : public GameFixture {
 protected:
  /// StartGame with the simulated network set to `ads`, as --ads does.
  void StartWithAds(app::AdsMode ads) {
    app::Options options = GameOptions();
    options.ads = ads;
    StartWith(options);
  }
  /// A fresh game whose run has just crashed with a continue on offer, a video loaded.
  void CrashWithContinueOffered(app::AdsMode ads = app::AdsMode::Fill) {
    StartWithAds(ads);
    BuildOpenRoad(40);
    WallUp(11);
    StepSeconds(0.6f);
    Press();
    ASSERT_TRUE(StepUntil([&] { return mover().isKilled(); }, 3));
    Release();
    ASSERT_TRUE(gameOver().continueOffered());
  }
  const Ox_GameOver& gameOver() { return *Ox_UIProc::Instance()->m_wndGameOver; }
  engine::SimulatedAdNetwork& network() { return services().adNetwork(); }
  RunState State() {
    return {gameOver().IsVisible(), mover().isKilled(), game().m_bContinue, mover().Pos()};
  }
  void ExpectSame(const RunState& a, const RunState& b) {
    EXPECT_EQ(a.overVisible, b.overVisible);
    EXPECT_EQ(a.killed, b.killed);
    EXPECT_EQ(a.continued, b.continued);
    EXPECT_FLOAT_EQ(a.ball.y, b.ball.y);
  }
};

TEST_F(RewardedContinueTest, APaidOutVideoContinuesAsTheButtonDoes) {
  CrashWithContinueOffered();
  Ox_UIProc::Instance()
      ->onClickContinue();  // what the window's continue button does without a video
  const RunState byButton = State();
  ASSERT_FALSE(byButton.overVisible);

  CrashWithContinueOffered();
  ShowRewardedVideoScript::Instance()->Continue();
  ASSERT_TRUE(network().showingAd());
  EXPECT_EQ(Time::timeScale(), 0) << "the game waits behind the video";
  StepSeconds(4.5f);
  EXPECT_FALSE(game().m_bContinue) << "nothing before the countdown ends";
  ASSERT_TRUE(StepUntil([&] { return game().m_bContinue; }, 1));
  ExpectSame(State(), byButton);
  ASSERT_TRUE(StepUntil([&] { return !network().showingAd(); }, 2));
  EXPECT_EQ(Time::timeScale(), 1);
  StepSeconds(0.5f);
  EXPECT_FALSE(mover().isKilled()) << "the continued run goes on";
}

TEST_F(RewardedContinueTest, AVideoPaidAfterARestartContinuesNothing) {
  // Continue then Restart in one frame: the video still plays and pays out over the fresh run.
  CrashWithContinueOffered();
  ShowRewardedVideoScript::Instance()->Continue();
  ASSERT_TRUE(network().showingAd());
  Ox_UIProc::Instance()->onClickRestart();
  const RunState fresh = State();
  ASSERT_FALSE(fresh.killed);
  ASSERT_TRUE(StepUntil([&] { return !network().showingAd(); }, 8));
  StepSeconds(0.1f);
  ExpectSame(State(), fresh);
  EXPECT_TRUE(Ox_UIProc::Instance()->m_mainMenu->IsVisible())
      << "the fresh run waits for its first press";
}

TEST_F(RewardedContinueTest, AVideoClosedEarlyOrMissingContinuesNothing) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "closed early" : "no video");
    CrashWithContinueOffered(available ? app::AdsMode::Fill : app::AdsMode::NoFill);
    const RunState crashed = State();
    ShowRewardedVideoScript::Instance()->Continue();
    EXPECT_EQ(network().showingAd(), available);
    if (available) {
      StepSeconds(2);
      ASSERT_TRUE(engine::ui::FindVisible(engine::kCloseAdHandler)->Click());
    }
    StepSeconds(0.1f);
    EXPECT_FALSE(network().showingAd());
    ExpectSame(State(), crashed);
    EXPECT_TRUE(gameOver().continueOffered()) << "the window still offers its own continue";
    StepSeconds(5);
    EXPECT_FALSE(game().m_bContinue) << "no reward comes later either";
  }
}

TEST_F(RewardedContinueTest, AVideoInPlaceOfAMissingInterstitialGrantsNoReward) {
  CrashWithContinueOffered();
  ShowRewardedVideoScript::Instance()->RewardType = "Continue";  // asked for earlier
  ShowInterstitialScript& ads = *ShowInterstitialScript::Instance();
  // The 4th restart uses up the loaded interstitial; at the 8th the next has not loaded yet.
  ads.Adcount2 = 3;
  ads.ShowInterstitialButtonClickedRestart();
  ASSERT_TRUE(network().showingAd());
  network().CloseAd();
  ads.Adcount2 = 3;
  ads.ShowInterstitialButtonClickedRestart();
  ASSERT_TRUE(network().showingAd()) << "a rewarded video stands in";
  ASSERT_TRUE(StepUntil([&] { return !network().showingAd(); }, 8));
  EXPECT_FALSE(game().m_bContinue);
  EXPECT_TRUE(gameOver().IsVisible());
}

TEST_F(RewardedContinueTest, NextPressesAndRestartsCountSeparately) {
  StartWithAds(app::AdsMode::Fill);
  ASSERT_TRUE(StepUntil([&] { return network().IsInterstitialReady(); }, 1));
  ShowInterstitialScript& ads = *ShowInterstitialScript::Instance();
  for (int i = 0; i < 4; ++i) ads.ShowInterstitialButtonClicked();
  for (int i = 0; i < 3; ++i) ads.ShowInterstitialButtonClickedRestart();
  EXPECT_FALSE(network().showingAd());
  EXPECT_EQ(ads.Adcount, 4);
  EXPECT_EQ(ads.Adcount2, 3);
  ads.ShowInterstitialButtonClickedRestart();
  EXPECT_TRUE(network().showingAd()) << "the 4th restart";
  EXPECT_EQ(ads.Adcount2, 0);
  EXPECT_EQ(ads.Adcount, 4);
}

TEST_F(RewardedContinueTest, RetriesOfTheNetworkStartUpAddNoSecondHandler) {
  StartWithAds(app::AdsMode::NoFill);
  ShowInterstitialScript& ads = *ShowInterstitialScript::Instance();
  for (int i = 0; i < 10; ++i) ads.ShowInterstitialButtonClicked();  // two retries
  const AdNetworkSdk::InterstitialEvents& on = network().interstitial;
  for (size_t handlers :
       {on.ready.size(), on.loadFailed.size(), on.showSucceeded.size(), on.showFailed.size(),
        on.clicked.size(), on.opened.size(), on.closed.size()})
    EXPECT_EQ(handlers, 1u);
}

}  // namespace
