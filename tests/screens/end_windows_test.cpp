// The game-over window (count-up, best score, continue offer with its late decline, restart)
// and the level-complete window (level and earnings, Next and Collect).
#include <string>
#include <utility>
#include <vector>

#include "screens/screens_fixture.h"

namespace {

class EndWindowsTest : public ScreensFixture {
 protected:
  /// The score label once per frame for `seconds`.
  std::vector<int> ScoreLabelFor(float seconds) {
    // Sampling follows each step, so entry i is the label after i + 1 frames and the first entry
    // is already one frame into the count.
    std::vector<int> shown;
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      StepFrames(1);
      shown.push_back(std::stoi(gameOver().m_txtScores->text));
    }
    return shown;
  }
};

TEST_F(EndWindowsTest, ScoreCountsUpWithinFourTenthsAndANewBestIsShownAsTheBest) {
  StartGame();
  // The score of 37 beats an earlier best of 20, so 37 is shown as the best; against 50 it does
  // not, and 50 stays.
  for (const auto& [earlierBest, bestShown] : {std::pair{20, 37}, std::pair{50, 50}}) {
    stats().SetBestScores(earlierBest);
    ui().ShowGameOver(false, 37);
    const std::vector<int> shown = ScoreLabelFor(0.5f);
    EXPECT_LT(shown.front(), 37);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown[static_cast<size_t>(0.4f / kFrame)], 37) << "done within 0.4 s";
    EXPECT_EQ(shown.back(), 37);
    EXPECT_EQ(gameOver().m_txtBest->text, std::to_string(bestShown));
    gameOver().Show(false);
  }
  // The label still reads 37 from the pass before, so a zero score must actively bring it down to
  // 0.
  ui().ShowGameOver(false, 0);
  EXPECT_EQ(ScoreLabelFor(0.5f).back(), 0);
}

TEST_F(EndWindowsTest, TheDeclineComesUpLateAndOnlyWithAContinueOnOffer) {
  StartGame();
  ui().ShowGameOver(true, 25);
  EXPECT_TRUE(OnScreen("onClickContinue"));
  EXPECT_FALSE(OnScreen("onClickRestart")) << "no way past the offer at first";
  StepSeconds(1.3f);
  EXPECT_FALSE(OnScreen("onClickRestart"));
  // 1.3 s and 0.15 s add up to 1.45 s, just past the 1.4 s delay, so the two checks close in on
  // the moment from both sides.
  StepSeconds(0.15f);
  ASSERT_TRUE(OnScreen("onClickRestart")) << "the decline, 1.4 s after opening";

  // A continued run that crashes again opens the window afresh: its own 1.4 s, no offer.
  ui().m_wndGameOver->Show(false);
  ui().ShowGameOver(true, 30);
  EXPECT_FALSE(OnScreen("onClickRestart"));
  StepSeconds(1.45f);
  EXPECT_TRUE(OnScreen("onClickRestart"));
  ui().m_wndGameOver->Show(false);
  ui().ShowGameOver(false, 30);
  EXPECT_FALSE(OnScreen("onClickContinue"));
  EXPECT_TRUE(OnScreen("onClickRestart")) << "restart at once";
  // Waiting past the 1.4 s delay shows that the late decline was not merely pending: without an
  // offer it does not come at all.
  StepSeconds(1.5f);
  EXPECT_FALSE(gameOver().m_noThanks->activeSelf()) << "nothing to decline";
}

// Starting at level 4 rather than the first one lets the level check tell a restart of the same
// level from a reset to level 1.
TEST_F(EndWindowsTest, DeclineRestartsTheLevelUnderTheMenu) {
  StartGame(4);
  ui().ShowGameOver(true, 12);
  StepSeconds(1.5f);
  ASSERT_TRUE(Click("onClickRestart"));
  EXPECT_FALSE(gameOver().IsVisible());
  EXPECT_TRUE(menu().IsVisible());
  EXPECT_EQ(stats().level(), 4);
  EXPECT_EQ(ui().m_gameUI->m_txtScore->text, "0");
}

TEST_F(EndWindowsTest, LevelCompleteNamesTheLevelAndTheAnnouncedEarnings) {
  StartGame(12);
  game().m_ui->m_wndGameWin->Show(12, Ox_UIProc::winMoney);
  EXPECT_EQ(gameWin().m_txtComplete->text, "Level 12\nCOMPLETED!");
  EXPECT_EQ(gameWin().m_money->text, "You have earned\n $0.04");
  ASSERT_TRUE(Click("onClickCollect"));
  EXPECT_FALSE(gameWin().IsVisible());
  EXPECT_EQ(stats().level(), 13);
  // The window announces 0.04 and Collect pays 2 x 0.04 = 0.08. The check reads the whole balance,
  // so it relies on Money being zero when the test starts.
  EXPECT_FLOAT_EQ(Ox_UIProc::Money, 0.08f) << "Collect pays twice what the window says";
}

}  // namespace
