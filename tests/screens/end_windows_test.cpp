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
    // One reading after each frame, so index f holds the label after f + 1 frames. A time shorter
    // than one frame gives an empty list.
    std::vector<int> shown;
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      StepFrames(1);
      shown.push_back(std::stoi(gameOver().m_txtScores->text));
    }
    return shown;
  }
};

TEST_F(EndWindowsTest, ScoreCountsUpAfterTheCrashThenTheBestIsRevealed) {
  StartGame();
  const float wait = gameOver().m_countUpDelay;
  ASSERT_GT(wait, 0.2f) << "the card waits while the crash plays";
  const int waitFrames = static_cast<int>(wait / kFrame);
  // The wait plus 0.4 s of counting, with one frame more because the cast rounds down.
  const int doneFrame = static_cast<int>((wait + 0.4f) / kFrame) + 1;
  struct Case {
    int earlierBest, bestShown;
    const char* caption;
  };
  // The run scores 37: against an earlier 20 it becomes the best itself, against 50 the old best
  // stands and the caption stays plain.
  for (const Case& c : {Case{20, 37, "NEW BEST"}, Case{50, 50, "BEST"}}) {
    SCOPED_TRACE(c.caption);
    stats().SetBestScores(c.earlierBest);
    ui().ShowGameOver(false, 37);
    EXPECT_FALSE(gameOver().bestShown()) << "not on the crash frame";
    std::vector<int> shown;
    int bestFrom = -1;
    for (int f = 0; f < doneFrame + 10; ++f) {
      StepFrames(1);
      shown.push_back(std::stoi(gameOver().m_txtScores->text));
      // Keeps the first frame on which the best is seen; -1 means it never came up, which is ruled
      // out below before it serves as an index.
      if (bestFrom < 0 && gameOver().bestShown()) bestFrom = f;
    }
    // Index waitFrames - 2 is read after waitFrames - 1 frames, just short of the wait.
    EXPECT_EQ(shown[waitFrames - 2], 0) << "no count before the wait is over";
    EXPECT_LT(shown[waitFrames + 3], 37);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown[doneFrame], 37) << "counted up within 0.4 s of the wait";
    ASSERT_GE(bestFrom, 0) << "the best comes up";
    EXPECT_EQ(shown[bestFrom], 37) << "only once the score has finished counting";
    EXPECT_EQ(gameOver().m_txtBest->text, std::to_string(c.bestShown));
    EXPECT_EQ(gameOver().m_txtBestCaption->text, c.caption);
    EXPECT_TRUE(gameOver().m_txtBestCaption->gameObject()->activeSelf());
    // Closed again so that the next case opens the window anew, with its own wait and count.
    gameOver().Show(false);
  }
  ui().ShowGameOver(false, 0);
  // Runs beyond the wait and the 0.4 s count, so a score of 0 is seen to stay 0 to the end.
  EXPECT_EQ(ScoreLabelFor(wait + 0.5f).back(), 0);
  EXPECT_EQ(gameOver().m_txtBestCaption->text, "BEST") << "under the best";
}

TEST_F(EndWindowsTest, TheDeclineComesUpLateAndOnlyWithAContinueOnOffer) {
  StartGame();
  ui().ShowGameOver(true, 25);
  EXPECT_TRUE(OnScreen("onClickContinue"));
  EXPECT_FALSE(OnScreen("onClickRestart")) << "no way past the offer at first";
  // 1.3 s and then 0.15 s more put the two checks on either side of the 1.4 s delay.
  StepSeconds(1.3f);
  EXPECT_FALSE(OnScreen("onClickRestart"));
  StepSeconds(0.15f);
  ASSERT_TRUE(OnScreen("onClickRestart")) << "the decline, 1.4 s after opening";

  // A continued run that crashes again opens the window afresh: its own 1.4 s, no offer.
  ui().m_wndGameOver->Show(false);
  ui().ShowGameOver(true, 30);
  // Checked straight after reopening: a delay still running from the first opening, or a button
  // left on, would show here.
  EXPECT_FALSE(OnScreen("onClickRestart"));
  StepSeconds(1.45f);
  EXPECT_TRUE(OnScreen("onClickRestart"));
  ui().m_wndGameOver->Show(false);
  ui().ShowGameOver(false, 30);
  EXPECT_FALSE(OnScreen("onClickContinue"));
  EXPECT_TRUE(OnScreen("onClickRestart")) << "restart at once";
  // Waits past 1.4 s, so a decline that came up late even without an offer would be caught.
  StepSeconds(1.5f);
  EXPECT_FALSE(gameOver().m_noThanks->activeSelf()) << "nothing to decline";
}

TEST_F(EndWindowsTest, DeclineRestartsTheLevelUnderTheMenu) {
  StartGame(4);
  ui().ShowGameOver(true, 12);
  // With a continue on offer the restart button is not there until 1.4 s have passed, and the
  // click below needs it.
  StepSeconds(1.5f);
  ASSERT_TRUE(Click("onClickRestart"));
  EXPECT_FALSE(gameOver().IsVisible());
  EXPECT_TRUE(menu().IsVisible());
  // Declining repeats level 4 rather than moving on, and the score of 12 is gone from the game
  // screen.
  EXPECT_EQ(stats().level(), 4);
  EXPECT_EQ(ui().m_gameUI->m_txtScore->text, "0");
}

TEST_F(EndWindowsTest, LevelCompleteNamesTheLevelAndTheAnnouncedEarnings) {
  StartGame(12);
  // Opened directly with a level and an amount, so no run has to be finished first.
  Ox_UIProc::Instance()->m_wndGameWin->Show(12, Ox_UIProc::winMoney);
  EXPECT_EQ(gameWin().m_txtComplete->text, "Level 12\nCOMPLETED!");
  EXPECT_EQ(gameWin().m_money->text, "You have earned\n $0.04");
  ASSERT_TRUE(Click("onClickCollect"));
  EXPECT_FALSE(gameWin().IsVisible());
  // Collect also moves on to the next level, from 12 to 13.
  EXPECT_EQ(stats().level(), 13);
  EXPECT_FLOAT_EQ(Ox_UIProc::Money(), 0.08f) << "Collect pays twice what the window says";
}

}  // namespace
