/*
 * Plays one short hold on a fresh run and checks that figures break, one point each, and the ball
 * settles.
 */
#include "support/game_fixture.h"

namespace {

using RunSmokeTest = GameFixture;

TEST_F(RunSmokeTest, HoldingBreaksFiguresAndScores) {
  StartGame();
  EXPECT_GT(game().m_numBricks, 0);
  StepSeconds(0.3f);
  Press();
  StepSeconds(0.25f);
  EXPECT_GT(game().m_numKilled, 0);
  EXPECT_EQ(stats().scores(), game().m_numKilled);
  Release();
  StepSeconds(0.5f);
  EXPECT_FALSE(mover().isMoved());
}

}  // namespace
