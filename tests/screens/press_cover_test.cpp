// Every press goes through the same hit test, whatever its source: a pointer, Space, a script
// (and the bot, which presses as a script does). What covers the play area's middle (the
// loading cover, a window, a full-screen ad) takes the press, and the run hears nothing.
#include "app/script.h"
#include "engine/input/input_feed.h"
#include "platform/device.h"
#include "screens/screens_fixture.h"

namespace {

enum class Source { Pointer, Space, Script };
enum class Cover { Nothing, Loading, Shop, Withdraw, RateUs, FullScreenAd };

class PressCoverTest : public ScreensFixture {
 protected:
  void PressBy(Source source, bool down) {
    const ScreenInfo screen = Service<Device>::Get().screen();
    switch (source) {
      case Source::Pointer:
        engine::input::PointerEvent(Vec2(screen.width, screen.height) * 0.5f, down);
        break;
      case Source::Space:
        engine::input::KeyEvent(Key::Space, down);
        break;
      case Source::Script: {
        auto commands = app::ParseScript(down ? "0 press\n" : "0 release\n", "press.txt");
        ASSERT_TRUE(commands) << commands.error;
        app::ScriptPlayer(std::move(*commands)).Feed(Time::time());
        break;
      }
    }
  }
  void Open(Cover cover) {
    switch (cover) {
      case Cover::Nothing:
      case Cover::Loading:  // up from the start
        break;
      case Cover::Shop:
        ASSERT_TRUE(Click("onClickShop"));
        break;
      case Cover::Withdraw:
        ASSERT_TRUE(Click("onClickWithdraw"));
        break;
      case Cover::RateUs:
        rateUs().Show(true);  // as ShowRateUS does, which asks only once a store
        break;
      case Cover::FullScreenAd: {
        auto& network = services().adNetwork();
        ASSERT_TRUE(StepUntil([&] { return network.IsInterstitialReady(); }, 5));
        network.ShowInterstitial();
        ASSERT_TRUE(network.showingAd());
        break;
      }
    }
  }
  /// The cover is still there after the press (and, for none, the run has started).
  bool StillUp(Cover cover) {
    switch (cover) {
      case Cover::Nothing:
        return !menu().IsVisible();
      case Cover::Loading:
        return menu().Loading->activeSelf() && menu().IsVisible();
      case Cover::Shop:
        return shop().IsVisible();
      case Cover::Withdraw:
        return withdraw().IsVisible();
      case Cover::RateUs:
        return rateUs().IsVisible();
      case Cover::FullScreenAd:
        return services().adNetwork().showingAd();
    }
    return false;
  }
  /// Presses and lets go by `source`; true when the run took the press.
  bool PressReachesTheRun(Source source) {
    PressBy(source, true);
    const bool moved = mover().isMoved();
    StepFrames(1);
    PressBy(source, false);
    StepFrames(1);
    return moved;
  }
};

TEST_F(PressCoverTest, WhatCoversThePlayAreaTakesEveryPress) {
  for (const Cover cover : {Cover::Nothing, Cover::Loading, Cover::Shop, Cover::Withdraw,
                            Cover::RateUs, Cover::FullScreenAd}) {
    for (const Source source : {Source::Pointer, Source::Space, Source::Script}) {
      SCOPED_TRACE("cover " + std::to_string(int(cover)) + ", source " +
                   std::to_string(int(source)));
      liftLoadingCover_ = cover != Cover::Loading;
      StartGame();
      Open(cover);
      EXPECT_EQ(PressReachesTheRun(source), cover == Cover::Nothing);
      EXPECT_TRUE(StillUp(cover));
    }
  }
}

TEST_F(PressCoverTest, TheLoadingCoverGoesThreeSecondsInAndPlayStartsAfter) {
  liftLoadingCover_ = false;
  StartGame();
  ASSERT_TRUE(menu().Loading->activeSelf());
  EXPECT_FALSE(PressReachesTheRun(Source::Space));
  StepSeconds(2.9f);
  EXPECT_TRUE(menu().Loading->activeSelf());
  EXPECT_TRUE(menu().IsVisible());
  StepSeconds(0.2f);
  EXPECT_FALSE(menu().Loading->activeSelf());
  EXPECT_TRUE(PressReachesTheRun(Source::Space));
  EXPECT_FALSE(menu().IsVisible()) << "the press that starts the run takes the menu away";
}

}  // namespace
