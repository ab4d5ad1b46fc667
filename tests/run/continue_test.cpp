// The end of a run by a crash: what the game-over window offers, the "lose" event, and the one
// Continue a run may have.
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "support/game_fixture.h"

namespace {

struct OfferCase {
  int broken;
  bool offered;
};

class ContinueTest : public GameFixture {
 protected:
  /// Holds until the ball, blocked by the all-wall figure `wall` after breaking every figure
  /// above it, dies there.
  void CrashOnWall(int wall) {
    BuildOpenRoad(40);
    WallUp(wall);
    StepSeconds(0.3f);
    Press();
    ASSERT_TRUE(StepUntil([&] { return mover().isKilled(); }, 3)) << "wall " << wall;
    Release();
  }
  const Ox_GameOver& gameOver() { return *Ox_UIProc::Instance()->m_wndGameOver; }
};

TEST_F(ContinueTest, ContinueIsOfferedFromElevenBrokenFiguresOnceARun) {
  for (const OfferCase c : {OfferCase{10, false}, OfferCase{11, true}}) {
    StartGame();
    CrashOnWall(c.broken);
    EXPECT_EQ(game().m_numKilled, c.broken);
    ASSERT_TRUE(gameOver().IsVisible());
    EXPECT_EQ(gameOver().continueOffered(), c.offered) << c.broken << " broken";
    EXPECT_EQ(gameOver().shownScores(), c.broken);
  }
  // The continued run starts on the wall it died on: it dies again, with no second offer.
  Ox_UIProc::Instance()->onClickContinue();
  EXPECT_FALSE(gameOver().IsVisible());
  EXPECT_FALSE(mover().isKilled());
  EXPECT_FALSE(ball().IsKilled());
  Press();
  ASSERT_TRUE(StepUntil([&] { return mover().isKilled(); }, 1));
  EXPECT_EQ(game().m_numKilled, 11);
  EXPECT_TRUE(gameOver().IsVisible());
  EXPECT_FALSE(gameOver().continueOffered());
  EXPECT_EQ(Events("level_finish").size(), 3u);
}

TEST_F(ContinueTest, CrashMovesTheScoreToTheBestAndReportsTheLoss) {
  StartGame(3);
  stats().SetSkin(2);
  ball().ChangeSkin();  // as the shop puts it on
  CrashOnWall(7);
  EXPECT_EQ(stats().scores(), 0);
  EXPECT_EQ(stats().bestScores(), 7);
  EXPECT_EQ(Plays("game_over").size(), 1u);
  EXPECT_FALSE(fire().IsAccFire());
  EXPECT_EQ(fire().m_numKills, 0);

  const auto events = Events("level_finish");
  ASSERT_EQ(events.size(), 1u);
  const Json& params = events[0]["params"];
  auto key = params.begin();
  ASSERT_GE(params.size(), 3u);
  EXPECT_EQ(key.key(), "level");
  EXPECT_EQ(key.value(), 3);
  ++key;
  EXPECT_EQ(key.key(), "result");
  EXPECT_EQ(key.value(), "lose");
  ++key;
  EXPECT_EQ(key.key(), "skin");
  EXPECT_EQ(key.value(), 2);

  // A worse run later leaves the best score alone.
  Ox_UIProc::Instance()->onClickRestart();
  CrashOnWall(4);
  EXPECT_EQ(stats().bestScores(), 7);
}

TEST_F(ContinueTest, ContinueKeepsTheBrokenCountWhileTheScoreStartsAgain) {
  StartGame();
  BuildOpenRoad(40);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 12; }, 2));
  Release();
  StepSeconds(0.5f);
  const int broken = game().m_numKilled;
  ASSERT_EQ(stats().scores(), broken);
  mover().Kill();
  EXPECT_EQ(stats().scores(), 0);
  StepSeconds(1.5f);  // the broken figures are gone

  Ox_UIProc::Instance()->onClickContinue();
  EXPECT_TRUE(game().m_bContinue);
  EXPECT_EQ(game().m_numKilled, broken);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled > broken; }, 1));
  Release();
  EXPECT_EQ(game().m_numKilled, broken + 1);
  EXPECT_EQ(stats().scores(), 1);
  EXPECT_FLOAT_EQ(Ox_UIProc::Instance()->m_gameUI->m_imgBar->fillAmount(),
                  static_cast<float>(broken + 1) / static_cast<float>(game().m_numBricks));
  EXPECT_EQ(Ox_UIProc::Instance()->m_gameUI->m_txtScore->text, "1");
}

// The loss names the skin the ball wears: a stored choice that names no skin is not one.
TEST_F(ContinueTest, TheLossReportsTheSkinWorn) {
  for (const auto& [stored, worn] : {std::pair{2, 2}, std::pair{99, 0}, std::pair{-1, 0}}) {
    StartGame(3);
    stats().SetSkin(stored);
    StartGame(3);  // the next launch puts on what is stored, if there is such a skin
    CrashOnWall(7);
    const auto events = Events("level_finish");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["params"]["skin"], worn) << "stored " << stored;
  }
}

}  // namespace
