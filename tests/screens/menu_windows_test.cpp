// The main menu (switches, shop mark, store page), the rate-us prompt, the
// withdraw screen with its refusal and form, and the message box.
#include <fstream>
#include <map>

#include "engine/remote/fetched_remote_settings.h"
#include "screens/screens_fixture.h"
#include "services/sounds_man.h"
#include "support/run_binary.h"

namespace {

class MenuWindowsTest : public ScreensFixture {
 protected:
  /// A fresh install whose remote settings hold `settings` (a JSON object's text).
  void StartWithRemote(const std::string& settings, int level) {
    // Each call gets a directory of its own, so nothing stored by an earlier install is found. The
    // list holds pointers, so the reference stays valid when it grows, and the directory outlives
    // this call for the running game.
    const TempDir& dir = *installs_.emplace_back(std::make_unique<TempDir>());
    const std::filesystem::path file = dir.path() / "remote.json";
    std::ofstream(file) << settings;
    app::Options options = GameOptions(level);
    options.dataDir = (dir.path() / "data").string();
    options.remoteSettings = file.string();
    StartWith(options);
  }
  std::vector<float> StarAlphas() {
    std::vector<float> out;
    // Read in child order, so the first value belongs to the first star.
    GameObject* stars = rateUs().m_stars.get();
    for (size_t i = 0; i < stars->childCount(); ++i)
      out.push_back(stars->child(i)->GetComponent<Image>()->color.a);
    return out;
  }
  void TearDown() override {
    // The game goes first, while the directories it was started with still exist.
    game_.reset();
    installs_.clear();
  }

  std::vector<std::unique_ptr<TempDir>> installs_;
};

TEST_F(MenuWindowsTest, SwitchesStoreTheirSettingAndTheNextLaunchStartsWithIt) {
  StartGame();
  EXPECT_FALSE(menu().m_sfxMute->isOn());
  EXPECT_FALSE(menu().m_vibroMute->isOn());
  ASSERT_TRUE(Click("onClickMute"));
  EXPECT_TRUE(stats().muteSFX());
  // Two things are checked for sound: the stored setting and the live flag in SoundsMan. A click
  // has to change both.
  EXPECT_TRUE(SoundsMan::m_sfxMute());
  ASSERT_TRUE(Click("onClickVibro"));
  EXPECT_TRUE(stats().muteVibro());

  // The switches now have to come from what was stored, as the new launch has had no click yet.
  Relaunch();
  EXPECT_TRUE(menu().m_sfxMute->isOn());
  EXPECT_TRUE(menu().m_vibroMute->isOn());
  EXPECT_TRUE(SoundsMan::m_sfxMute()) << "the stored setting holds from the launch on";
  ASSERT_TRUE(Click("onClickMute"));
  EXPECT_FALSE(SoundsMan::m_sfxMute());
  EXPECT_FALSE(stats().muteSFX());
}

TEST_F(MenuWindowsTest, ShopMarkShowsNewlyAvailableSkinsUntilTheShopHasCountedThem) {
  StartGame();
  EXPECT_FALSE(menu().m_btnShopIcon->activeSelf()) << "fresh install: one skin, no mark";
  stats().SetBestScores(200);  // unlocks skin 1
  ui().ShowMainMenu(true);     // shown again while up: refreshed all the same
  EXPECT_TRUE(menu().m_btnShopIcon->activeSelf());
  ASSERT_TRUE(Click("onClickShop"));
  EXPECT_FALSE(menu().m_btnShopIcon->activeSelf());
  // Opening the shop stores the number of available skins: the one of a fresh install plus skin 1
  // makes 2.
  EXPECT_EQ(stats().GetParamInt("shop_available_items", 0), 2);
  ASSERT_TRUE(Click("onClickClose"));
  // Showing the menu refreshes the mark; with the 2 skins already counted it has to stay off.
  ui().ShowMainMenu(true);
  EXPECT_FALSE(menu().m_btnShopIcon->activeSelf());
}

TEST_F(MenuWindowsTest, RateButtonOpensTheStorePageOfThisGame) {
  StartGame();
  ASSERT_TRUE(Click("OnClickRateUs"));
  // The whole list is compared, so a second page opened by the same click would fail too.
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"market://details?id=com.ringfall.game"});
}

TEST_F(MenuWindowsTest, RateUsComesOnceFromTheRemoteLevelAndReportsTheStars) {
  // Without a remote value the prompt waits for level 99; with the value 5 it comes at level 5.
  // Each limit is tried one level below and at the level itself.
  for (const auto& [remote, level, shown] :
       {std::tuple{"{}", 98, false}, std::tuple{"{}", 99, true},
        std::tuple{R"({"inapp_rate_level_android": 5})", 4, false},
        std::tuple{R"({"inapp_rate_level_android": 5})", 5, true}}) {
    // The prompt comes once per install, so every row needs a fresh one. The checks after the loop
    // work on the last row's game, whose prompt is still up.
    StartWithRemote(remote, level);
    EXPECT_EQ(ui().ShowRateUS(false), shown) << remote << " at level " << level;
  }
  EXPECT_TRUE(stats().HasParam("rateus_is_showed"));
  EXPECT_FALSE(OnScreen("onClickRateUS")) << "not pressable before a star";
  ASSERT_TRUE(Click("onClickRate", 4));
  // Choosing the fourth star lights the first four fully and leaves the fifth at 0.36.
  EXPECT_EQ(StarAlphas(), (std::vector<float>{1, 1, 1, 1, 0.36f}));
  ASSERT_TRUE(Click("onClickRateUS"));
  EXPECT_FALSE(rateUs().IsVisible());
  ASSERT_EQ(Events("click_rate_us").size(), 1u);
  EXPECT_EQ(Events("click_rate_us")[0]["params"]["stars"], 4);
  EXPECT_TRUE(OpenedUrls().empty()) << "rating opens no store page";
  EXPECT_FALSE(ui().ShowRateUS(true)) << "never a second time, not even forced";

  // A scene that leaves the button pressable reports what was chosen: nothing.
  StartGame();
  // Opened by the window's own Show, so the level and once-only rules of ShowRateUS do not come
  // into it.
  rateUs().Show(true);
  rateUs().m_btnRateUs->interactable = true;
  ASSERT_TRUE(Click("onClickRateUS"));
  EXPECT_EQ(Events("click_rate_us").back()["params"]["stars"], 0);
}

// Windows the game switches on directly, not through Show, are traced too: no window is seen
// closing that was never seen opening.
TEST_F(MenuWindowsTest, EveryWindowThatComesOrGoesIsTraced) {
  app::Options options = GameOptions();
  options.traceFile = (dataDir_.path() / "trace.jsonl").string();
  StartWith(options);
  StepFrames(1);
  ASSERT_TRUE(Click("onClickWithdraw"));
  ASSERT_TRUE(Click("onClickPaypal"));  // refused: the message box
  ASSERT_TRUE(Click("onClickOK"));
  // Exactly 20 is enough, so the same button now leads to the form instead of the message box.
  Ox_UIProc::Money() = 20.0f;
  ASSERT_TRUE(Click("onClickPaypal"));  // the form
  StepFrames(1);
  // The first close takes the form, which lies on top, and the second the withdraw screen beneath
  // it.
  ASSERT_TRUE(Click("onClickClose"));
  ASSERT_TRUE(Click("onClickClose"));
  StepFrames(1);
  game_.reset();  // closes the trace

  std::map<std::string, std::vector<bool>> seen;
  for (const Json& line : OfKind(ReadTrace(options.traceFile), "window"))
    seen[line["name"]].push_back(line["visible"]);
  // A window that was never traced gives an empty list here and fails the comparison.
  for (const char* name : {"Ox_Withdraw", "Ox_Message", "Ox_withDrawForm"})
    EXPECT_EQ(seen[name], (std::vector<bool>{true, false})) << name;
  EXPECT_EQ(seen["Ox_MainMenu"], (std::vector<bool>{true, false, true}))
      << "shown at the first frame, switched off for the withdraw screen, back after it";
}

TEST_F(MenuWindowsTest, WithdrawRefusesBelowTwentyAndTheFormKeepsItsFirstBalance) {
  StartGame();
  // Just under the limit: rounded to one decimal this would read 20.0, yet it must still be
  // refused.
  Ox_UIProc::Money() = 19.96f;
  ASSERT_TRUE(Click("onClickWithdraw"));
  ASSERT_TRUE(Click("onClickPaypal"));
  EXPECT_TRUE(message().IsVisible());
  EXPECT_EQ(message().m_text->text, "You haven't enough money to withdraw");
  EXPECT_FALSE(withdraw().form->IsVisible());
  ASSERT_TRUE(Click("onClickOK"));
  EXPECT_FALSE(message().IsVisible());
  EXPECT_TRUE(withdraw().IsVisible()) << "back on the withdraw screen";

  Ox_UIProc::Money() = 20.0f;
  // The other payment button leads through the same limit to the same form.
  ASSERT_TRUE(Click("onClickPaytm"));
  StepFrames(1);
  ASSERT_TRUE(withdraw().form->IsVisible());
  EXPECT_FALSE(message().IsVisible());
  EXPECT_EQ(withdraw().form->balance->text, "Your Banance is:-20$");
  ASSERT_TRUE(Click("onClickClose"));  // the form's, the topmost
  EXPECT_FALSE(withdraw().form->IsVisible());

  // The form is opened a second time after Next, and its text must still be the one from the first
  // opening.
  ui().onClickNext();
  withdraw().Show(true);
  ASSERT_TRUE(Click("onClickPaypal"));
  StepFrames(1);
  EXPECT_EQ(withdraw().form->balance->text, "Your Banance is:-20$") << "until the next launch";
}

TEST_F(MenuWindowsTest, MessageBoxShowsItsTextUntilOk) {
  StartGame();
  ui().ShowMessage("Hello");
  EXPECT_TRUE(message().IsVisible());
  EXPECT_EQ(message().m_text->text, "Hello");
  ASSERT_TRUE(Click("onClickOK"));
  EXPECT_FALSE(message().IsVisible());
}

}  // namespace
