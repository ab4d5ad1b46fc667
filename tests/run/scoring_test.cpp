// The run controller while the ball breaks figures: the break sound's pitch, the score with and
// without fire, the fire display, and the ball's fire mode following the meter.
#include <cmath>

#include "platform/physics.h"
#include "screens/ox_game_ui.h"
#include "support/game_fixture.h"

namespace {

using ScoringTest = OwnContentGameFixture;

constexpr float kPitchStep = 0.06f;
constexpr float kPitchDecay = 0.011f;

TEST_F(ScoringTest, BreakPitchStartsAtOneRisesWithQuickKillsAndFallsBackToExactlyOne) {
  StartGame();
  BuildOpenRoad(40);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 12; }, 3));
  Release();
  StepSeconds(2);
  EXPECT_EQ(game().m_pitch, 1.0f);

  // A fresh restart sets the pitch to 0; the physics step before the first contact lifts it.
  services().audio().ClearRecord();
  BuildOpenRoad(40);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 12; }, 3));
  const auto bricks = Plays("brick");
  ASSERT_EQ(bricks.size(), 12u);
  EXPECT_EQ(bricks[0].pitch, 1.0f);
  // Each kill adds one step; every physics step between two kills takes one decay off.
  for (size_t i = 1; i < bricks.size(); ++i) {
    const float steps = (bricks[i - 1].pitch + kPitchStep - bricks[i].pitch) / kPitchDecay;
    EXPECT_GE(steps, -1e-3f) << "kill " << i;
    EXPECT_NEAR(steps, std::round(steps), 2e-3f) << "kill " << i;
    EXPECT_LE(steps, 3.0f + 1e-3f) << "kill " << i;  // kills come every 2 to 3 steps
  }
  EXPECT_GT(bricks.back().pitch, 1.2f);
  Release();
  StepSeconds(2);
  EXPECT_EQ(game().m_pitch, 1.0f);
}

TEST_F(ScoringTest, KillThatFillsTheMeterScoresOneAndTheNextScoresTwoInFireMode) {
  StartGame();
  BuildOpenRoad(60);
  StepSeconds(0.3f);
  Press();
  const Ox_GameUI& ui = *Ox_UIProc::Instance()->m_gameUI;
  bool ringWasWhite = false;
  std::vector<int> scores;  // after each kill
  while (!fire().IsFire()) {
    const int killed = game().m_numKilled;
    ASSERT_LT(killed, 50) << "the meter did not fill";
    ASSERT_TRUE(StepUntil([&] { return game().m_numKilled > killed; }, 1)) << "after " << killed;
    ASSERT_EQ(game().m_numKilled, killed + 1) << "one kill a frame at most";
    scores.push_back(stats().scores());
    if (fire().IsAccFire())
      ringWasWhite = ui.m_circleBar->activeSelf() && ui.m_imgCircleBar->color.g == 1.0f;
  }
  EXPECT_TRUE(ringWasWhite);
  // Every kill up to the one that filled the meter scored 1; the next one scores 2.
  for (size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i], static_cast<int>(i) + 1);
  const int killed = game().m_numKilled;
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled > killed; }, 1));
  EXPECT_EQ(stats().scores(), scores.back() + 2);
  EXPECT_TRUE(ball().IsFireMode());
  EXPECT_TRUE(ball().gameObject()->GetComponent<Collider>()->isTrigger());
  EXPECT_EQ(Plays("fire_start").size(), 1u);
  StepFrames(1);
  EXPECT_TRUE(ui.m_circleBar->activeSelf());
  EXPECT_EQ(ui.m_imgCircleBar->color.g, 0.0f) << "the ring turns red in fire";
  EXPECT_FALSE(ui.m_objWarning->activeSelf());
}

TEST_F(ScoringTest, FireEndsWhenTheMeterDrainsAndWarnsBeforeIt) {
  StartGame();
  BuildOpenRoad(60);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return ball().IsFireMode(); }, 3));
  Release();
  const Ox_GameUI& ui = *Ox_UIProc::Instance()->m_gameUI;
  bool warned = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (ui.m_objWarning->activeSelf()) {
          EXPECT_LT(fire().GetFill(), 0.2f);
          warned = true;
        }
        return !fire().IsFire();
      },
      3));
  EXPECT_TRUE(warned);
  StepFrames(1);
  EXPECT_FALSE(ball().IsFireMode());
  EXPECT_FALSE(ball().gameObject()->GetComponent<Collider>()->isTrigger());
  EXPECT_FALSE(ui.m_circleBar->activeSelf());
}

TEST_F(ScoringTest, BallInFireBreaksThroughAWall) {
  StartGame();
  BuildOpenRoad(60);
  WallUp(40);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return ball().IsFireMode(); }, 3));
  ASSERT_LT(game().m_numKilled, 40) << "fire came too late for the wall";
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled > 40; }, 1));
  EXPECT_FALSE(mover().isKilled());
  EXPECT_FALSE(mover().isStopped());
}

TEST_F(ScoringTest, CrashInFireResetsTheMeterAndTheBallLeavesFireAtTheNextFrame) {
  StartGame();
  BuildOpenRoad(60);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return ball().IsFireMode(); }, 3));
  Release();
  mover().Kill();
  EXPECT_FALSE(fire().IsFire());
  EXPECT_EQ(fire().GetFill(), 0.0f);
  StepFrames(1);
  EXPECT_FALSE(ball().IsFireMode());
  EXPECT_FALSE(ball().gameObject()->GetComponent<Collider>()->isTrigger());
}

}  // namespace
