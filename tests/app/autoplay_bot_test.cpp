// The autoplay bot as a player: it closes a full-screen ad through its close button, presses
// every window's button a reaction time after that window opened, and as a player model it plans a
// reaction time ahead, never taps shorter than 0.1 s and still clears an easy road.
#include <gtest/gtest.h>

#include "engine/ads/test_ad_views.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_message.h"
#include "screens/ox_rate_us.h"
#include "screens/ox_ui_proc.h"
#include "support/game_fixture.h"

namespace {

class AutoplayBotTest : public GameFixture {
 protected:
  void Configure(app::Options& options) override {
    options.autoplay = true;
    options.player = player_;
  }
  std::optional<app::PlayerModel> player_;
};

TEST_F(AutoplayBotTest, ClosesAFullScreenAdThatStaysThroughItsCloseButton) {
  StartGame();
  // A card as a window shows it: it closes only when its button is pressed.
  bool closed = false;
  engine::TestAdView* card = engine::BuildTestAdCard(
      engine::TestAdKind::Interstitial, [&] { closed = true; }, [] {});
  StepSeconds(4.5f);
  EXPECT_FALSE(closed) << "a player looks at the ad a while first";
  EXPECT_TRUE(StepUntil([&] { return closed; }, 1.0f));
  engine::RemoveTestAdView(card);
}

TEST_F(AutoplayBotTest, PressesEachWindowsButtonAReactionTimeAfterThatWindowOpened) {
  StartGame();
  Ox_UIProc& ui = *Ox_UIProc::Instance();
  // Seconds from now until `window` has gone; -1 when it stays.
  auto closedIn = [&](const Ox_Window& window) {
    for (int frame = 0; frame < 60; ++frame) {
      if (!window.IsVisible()) return static_cast<float>(frame) / 60;
      StepFrames(1);
    }
    return -1.0f;
  };
  // An ad that closes on its own after 3 seconds, and the windows of a finish on the rate-us
  // level in the same frame: the ad's time counts for none of them.
  engine::TestAdView* card = engine::BuildTestAdCard(
      engine::TestAdKind::Interstitial, [] {}, [] {});
  StepSeconds(3);
  engine::RemoveTestAdView(card);
  ui.ShowWin(1, 1);
  ASSERT_TRUE(ui.ShowRateUS(true));
  const int level = stats().level();
  // The prompt on top first, then Next on the window beneath it, then a message (a save that
  // failed) that comes up later.
  const float rateGone = closedIn(*ui.m_wndRateUS);
  EXPECT_NEAR(rateGone, 0.25f, 0.034f);
  EXPECT_TRUE(ui.m_wndGameWin->IsVisible());
  EXPECT_NEAR(closedIn(*ui.m_wndGameWin), 0.25f, 0.034f);
  EXPECT_EQ(stats().level(), level + 1);
  ui.ShowMessage("progress cannot be saved");
  EXPECT_NEAR(closedIn(*ui.m_msg), 0.25f, 0.034f);
}

TEST_F(AutoplayBotTest, ThePlayerModelActsAReactionTimeLateAndClearsAnOpenRoad) {
  for (const float reaction : {0.25f, 0.5f}) {
    SCOPED_TRACE(reaction);
    player_ = app::PlayerModel{.reaction = reaction, .timingError = 0.06f};
    StartGame();
    BuildOpenRoad(20);
    // Nothing happens before the reaction time has passed.
    StepSeconds(reaction - 0.1f);
    EXPECT_FALSE(mover().isMoved());
    std::vector<float> changes;
    bool held = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (mover().isMoved() != held) {
            held = mover().isMoved();
            changes.push_back(Time::time());
          }
          return game().m_finished;
        },
        20))
        << "an open road is finished";
    ASSERT_FALSE(changes.empty());
    for (size_t i = 1; i < changes.size(); ++i)
      EXPECT_GE(changes[i] - changes[i - 1], 0.1f - 1e-3f) << "input " << i;
    TearDown();
  }
}

}  // namespace
