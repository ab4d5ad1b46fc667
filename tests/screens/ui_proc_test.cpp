// The screen controller: the ad start-up after launch, the balance that Next and Collect
// credit, and the on-screen debug log behind its key.
#include "engine/input/input_feed.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "screens/screens_fixture.h"
#include "support/faulty_vfs.h"

namespace {

class UiProcTest : public ScreensFixture {};

TEST_F(UiProcTest, AdStartUpWaitsASecondOnTheFirstLaunchAndATenthLater) {
  StartGame();
  StepSeconds(0.9f);
  EXPECT_TRUE(ui().IsInvoking("InitADS"));
  StepSeconds(0.15f);
  EXPECT_FALSE(ui().IsInvoking("InitADS"));
  EXPECT_FLOAT_EQ(stats().GetParamFloat("init_ads_delay", 0), 0.1f);

  Relaunch();
  EXPECT_TRUE(ui().IsInvoking("InitADS"));
  StepSeconds(0.1f);
  EXPECT_FALSE(ui().IsInvoking("InitADS"));
}

TEST_F(UiProcTest, NextAndCollectCreditTheBalanceInCentsAndItSurvivesARestart) {
  StartGame();
  ui().onClickNext();
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 0.04f);
  EXPECT_EQ(ui().m_gameUI->m_txtMoney->text, "$0.04");
  ui().onClickCollect();
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 0.12f);
  EXPECT_EQ(stats().level(), 3);
  Relaunch(3);
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 0.12f);

  // Many small credits must not drift off the cent.
  Ox_UIProc::Money() = 0;
  for (int i = 0; i < 249; ++i) {
    stats().SetLevel(1);  // keeps every rebuild short
    ui().onClickNext();
  }
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 9.96f);
  ui().onClickCollect();
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 10.04f);
  EXPECT_FLOAT_EQ(stats().GetParamFloat("Money", 0), 10.04f);
}

TEST_F(UiProcTest, AStoredBalanceThatIsNoAmountReadsAsNothing) {
  StartGame();
  stats().SetParam("Money", 12.345f);
  Relaunch();
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 12.35f) << "kept to the cent";
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), -5.0f}) {
    stats().SetParam("Money", bad);
    Relaunch();
    EXPECT_EQ(Ox_UIProc::Money(), 0) << bad;
  }
  stats().SetParam("Money", 3e38f);
  Relaunch();
  EXPECT_EQ(Ox_UIProc::Money(), 1e9f);
  ui().onClickNext();
  EXPECT_TRUE(std::isfinite(Ox_UIProc::Money()));
}

// A store that cannot be written: the player is told once, on screen, and play goes on; each
// later write tries again, and the progress is there once the disk takes writes again.
TEST_F(UiProcTest, SavesThatFailAreToldOnceInTheMessageBox) {
  FaultyVfs vfs;  // before the store opens: a connection keeps the file system it opened with
  StartGame();
  vfs.faults.full = true;
  EXPECT_FALSE(message().IsVisible());
  ui().onClickNext();
  EXPECT_TRUE(message().IsVisible());
  EXPECT_EQ(message().m_text->text, ui().m_saveFailedText);
  EXPECT_NE(ui().m_saveFailedText.find("saved"), std::string::npos);
  EXPECT_TRUE(Click("onClickOK"));
  ui().onClickNext();
  EXPECT_FALSE(message().IsVisible()) << "told again";

  vfs.faults = {};
  ui().onClickNext();
  EXPECT_EQ(stats().level(), 4);
  auto disk = engine::SqlitePrefsStore::Open(dataDir_ / "prefs.db");
  ASSERT_TRUE(disk.store);
  EXPECT_EQ(disk.store->Get("curr_level"), engine::PrefValue(4));
  game_.reset();  // its store was opened through `vfs`
}

TEST_F(UiProcTest, DebugPanelShowsOnItsKeyAndHoldsThirtyFiveLinesAPage) {
  StartGame();
  ui().DebugOut(1, "dropped while hidden");
  EXPECT_EQ(ui().m_txtDebugLines, 0);
  engine::input::KeyEvent(Key::F1, true);  // the key data/ui_layout.json names
  StepFrames(1);
  engine::input::KeyEvent(Key::F1, false);
  ASSERT_TRUE(ui().m_txtDebug->gameObject()->activeInHierarchy());
  EXPECT_EQ(ui().m_txtDebug->text, "");

  ui().DebugOut(2, "another channel");
  for (int i = 1; i <= 35; ++i) ui().DebugOut(1, "line " + std::to_string(i));
  const std::string& text = ui().m_txtDebug->text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 35);
  EXPECT_EQ(text.rfind("line 35\n"), text.size() - 8) << "the 35th under the 34 others";
  ui().DebugOut(1, "line 36");
  EXPECT_EQ(ui().m_txtDebug->text, "line 36\n") << "the 36th starts a page of its own";
}

TEST_F(UiProcTest, GeneralDiagnosticsAreDroppedWithoutBuildingTheirText) {
  StartGame();
  engine::input::KeyEvent(Key::F1, true);  // even with the debug panel up
  StepFrames(1);
  engine::input::KeyEvent(Key::F1, false);
  bool built = false;
  Ox_UIProc::DebugOut([&] {
    built = true;
    return std::string("a general line");
  });
  EXPECT_FALSE(built);
  EXPECT_EQ(ui().m_txtDebug->text, "");
}

TEST_F(UiProcTest, WithdrawButtonWritesTheBalanceAndCloseBringsTheMenuBack) {
  StartGame();
  Ox_UIProc::Money() = 0.12f;
  ASSERT_TRUE(Click("onClickWithdraw"));
  EXPECT_TRUE(withdraw().IsVisible());
  EXPECT_FALSE(menu().IsVisible());
  EXPECT_EQ(ui().yourMoney->text, "Your Balance is \n $0.12");
  ASSERT_TRUE(Click("onClickClose"));
  EXPECT_FALSE(withdraw().IsVisible());
  EXPECT_TRUE(menu().IsVisible());
}

}  // namespace
