// The autoplay bot as a player: it closes a full-screen ad through its close button, and as a
// player model it plans a reaction time ahead, never taps shorter than 0.1 s and still clears
// an easy road.
#include <gtest/gtest.h>

#include "engine/ads/test_ad_views.h"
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
