// The end of a road: the camera stops following near the bottom, the finish completes the level
// once, and the score carries into the next level.
#include "road/ox_finish_line.h"
#include "screens/ox_end_windows.h"
#include "support/game_fixture.h"

namespace {

using FinishTest = GameFixture;

constexpr int kFigures = 20;  // too few quick kills to fill the fire meter

TEST_F(FinishTest, CameraFollowsTheBallUntilTwoFiguresAreLeft) {
  StartGame();
  BuildOpenRoad(kFigures);
  StepSeconds(0.3f);
  Press();
  const auto cameraY = [&] { return game().m_camera->transform()->position().y; };
  float previous = cameraY();
  while (game().m_numKilled < kFigures - 2) {
    StepFrames(1);
    ASSERT_LT(Time::time(), 3.0f) << "the ball did not get down the road";
    EXPECT_LE(cameraY(), previous);
    previous = cameraY();
  }
  // A tenth of the gap a physics step keeps the camera a little above the ball.
  const float stopped = cameraY();
  EXPECT_LT(stopped, -0.28f * (kFigures - 8));
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 2));
  StepSeconds(1);
  EXPECT_EQ(cameraY(), stopped);
}

TEST_F(FinishTest, FinishCompletesTheLevelOnceAndKeepsTheScoreIntoTheNextLevel) {
  StartGame(5);
  BuildOpenRoad(kFigures);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
  const Ox_GameWin& win = *game().m_ui->m_wndGameWin;
  EXPECT_TRUE(win.IsVisible());
  EXPECT_EQ(win.shownLevel(), 5);
  EXPECT_EQ(stats().scores(), kFigures);
  EXPECT_EQ(stats().bestScores(), kFigures);
  EXPECT_EQ(fire().m_numKills, 0) << "the finish resets the meter";

  // The ball lands on the finish again at every bounce, and once more after a new press.
  Release();
  StepSeconds(1.5f);
  Press();
  StepSeconds(0.3f);
  Release();
  StepSeconds(1);
  game().onFinish();
  EXPECT_EQ(Plays("game_compl").size(), 1u);
  const auto events = Events("level_finish");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["result"], "win");
  EXPECT_EQ(events[0]["params"]["level"], 5);
  EXPECT_EQ(stats().scores(), kFigures);

  game().m_ui->onClickNext();
  EXPECT_EQ(stats().level(), 6);
  EXPECT_FALSE(game().m_finished);
  EXPECT_EQ(stats().scores(), kFigures);
  EXPECT_EQ(game().m_camera->transform()->position().y, 0.0f);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 1; }, 1));
  EXPECT_EQ(stats().scores(), kFigures + 1);
}

TEST_F(FinishTest, HeldBallArrivingInFireCompletesTheLevel) {
  StartGame();
  BuildOpenRoad(60);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 60; }, 5));
  ASSERT_TRUE(ball().IsFireMode()) << "the road should end in fire";
  EXPECT_TRUE(StepUntil([&] { return game().m_finished; }, 2));
  EXPECT_FALSE(ball().IsFireMode());
}

TEST_F(FinishTest, ABallThatTurnsSolidInsideTheFinishStillLandsOnIt) {
  // The last figure broken in fire in the step the ball enters the fire-out zone turns fire
  // back on: the ball sinks into the finish as a trigger and turns solid inside it.
  StartGame();
  BuildOpenRoad(8);
  const auto* finish = road().m_objCore->GetComponentInChildren<Ox_FinishLine>();
  ASSERT_NE(finish, nullptr);
  const float top = finish->transform()->position().y;
  const auto& collider = *ball().gameObject()->GetComponent<SphereCollider>();
  const auto lowest = [&] {
    return ball().transform()->TransformPoint(collider.center()).y - collider.radius();
  };
  fire().m_fireSpeed = 0;  // the meter stays in fire
  fire().m_fire = true;
  fire().m_fireFill = 1;
  ball().SetFireMode(true);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return !ball().IsFireMode(); }, 3)) << "the fire-out zone";
  ball().SetFireMode(true);
  ASSERT_TRUE(StepUntil([&] { return lowest() < top; }, 1));
  EXPECT_FALSE(game().m_finished) << "a trigger does not land";
  ball().SetFireMode(false);
  EXPECT_TRUE(StepUntil([&] { return game().m_finished; }, 0.2f));
}

}  // namespace
