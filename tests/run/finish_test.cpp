// The end of a road: the camera stops following near the bottom, the finish completes the level
// once, and the score carries into the next level.
#include <string>

#include "road/ox_finish_line.h"
#include "screens/ox_end_windows.h"
#include "support/game_fixture.h"

namespace {

using FinishTest = GameFixture;

constexpr int kFigures = 20;  // too few quick kills to fill the fire meter

TEST_F(FinishTest, CameraFollowsTheBallAndSettlesWhenTwoFiguresAreLeft) {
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
  EXPECT_LT(cameraY(), -0.28f * (kFigures - 8));
  ASSERT_TRUE(game().m_cameraFloor);
  const float rest = *game().m_cameraFloor;
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 2));
  StepSeconds(1);
  // It came to rest where it aimed when two figures were left, and went no lower.
  EXPECT_NEAR(cameraY(), rest, 0.01f);
  EXPECT_GE(cameraY(), rest - 1e-4f);
}

TEST_F(FinishTest, FinishCompletesTheLevelOnceAndKeepsTheScoreIntoTheNextLevel) {
  StartGame(5);
  BuildOpenRoad(kFigures);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
  const Ox_GameWin& win = *Ox_UIProc::Instance()->m_wndGameWin;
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

  Ox_UIProc::Instance()->onClickNext();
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
  // The ball's own fire may already be out: the fire-out zone can come in the last break's step.
  ASSERT_TRUE(fire().m_fire) << "the road should end in fire";
  EXPECT_TRUE(StepUntil([&] { return game().m_finished; }, 2));
  EXPECT_FALSE(ball().IsFireMode());
}

TEST_F(FinishTest, ABallStillInFireAtTheFinishLandsWhenTheFinishPutsItOut) {
  // A ball that meets the finish's solid still in fire (here the fire-out zone is off) meets it
  // as a trigger, and lands as the finish puts the fire out.
  StartGame();
  BuildOpenRoad(8);
  auto* finish = road().m_objCore->GetComponentInChildren<Ox_FinishLine>();
  ASSERT_NE(finish, nullptr);
  for (BoxCollider* box : finish->gameObject()->GetComponents<BoxCollider>())
    if (box->isTrigger()) box->SetEnabled(false);
  fire().m_fireSpeed = 0;  // the meter stays in fire
  fire().m_fire = true;
  fire().m_fireFill = 1;
  ball().SetFireMode(true);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
  EXPECT_FALSE(ball().IsFireMode());
  EXPECT_FALSE(mover().isMoved());
}

TEST_F(FinishTest, NextOrCollectRightAfterTheFinishStartsTheNextLevelFromTheTop) {
  // The move to rest queued by the landing still runs for a few frames: a new road keeps none
  // of it, wherever the press after the click finds the ball.
  for (const bool collect : {false, true}) {
    for (int frames = 0; frames <= 10; ++frames) {
      const std::string where =
          std::string(collect ? "Collect " : "Next ") + std::to_string(frames) + " frames after";
      StartGame();
      BuildOpenRoad(kFigures);
      StepSeconds(0.3f);
      Press();
      ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
      Release();
      StepFrames(frames);
      const size_t ends = Events("level_finish").size();
      if (collect)
        Ox_UIProc::Instance()->onClickCollect();
      else
        Ox_UIProc::Instance()->onClickNext();
      ASSERT_EQ(stats().level(), 2);
      Press();
      StepSeconds(0.2f);
      Release();
      StepSeconds(1);
      EXPECT_FALSE(game().m_finished) << where;
      EXPECT_EQ(Events("level_finish").size(), ends) << where;
      // 0.2 s of descent from the top reach figure 4.
      EXPECT_GE(game().m_numKilled, 3) << where;
      EXPECT_LE(game().m_numKilled, 5) << where;
      EXPECT_GT(mover().Pos().y, -0.28f * 6) << where;
    }
  }
}

struct RoadCase {
  int level, seed;  // a road that one hold from the top gets through, in fire over its walls
};

TEST_F(FinishTest, LettingGoAroundTheLastBreakEndsOnTheFinishAtTheNextLanding) {
  constexpr RoadCase kRoads[] = {{1, 1}, {1, 3}, {1, 7}, {2, 11}, {2, 4}, {2, 6}, {4, 23}, {4, 26}};
  const auto holdFromTheTop = [&](const RoadCase& c) {
    StartGame(c.level, c.seed);
    StepSeconds(0.5f);
    Press();
  };
  int allBroken = 0;
  for (const RoadCase c : kRoads) {
    holdFromTheTop(c);
    int lastBreak = 0;  // frames held when the last figure broke
    while (game().m_numKilled < game().m_numBricks) {
      ASSERT_FALSE(mover().isKilled()) << "level " << c.level << " seed " << c.seed;
      ASSERT_LT(++lastBreak, 600);
      StepFrames(1);
    }
    for (int offset = -3; offset <= 2; ++offset) {
      holdFromTheTop(c);
      StepFrames(lastBreak + offset);
      Release();
      const auto where = [&] {
        return "level " + std::to_string(c.level) + " seed " + std::to_string(c.seed) +
               ", let go " + std::to_string(offset) + " frames from the last break, " +
               std::to_string(game().m_numKilled) + " of " + std::to_string(game().m_numBricks) +
               " figures broken";
      };
      // The rest move ends on the first landing.
      StepSeconds(0.15f);
      const int broken = game().m_numKilled;
      const bool everyFigure = broken == game().m_numBricks;
      allBroken += everyFigure;
      EXPECT_EQ(game().m_finished, everyFigure) << where();
      // A figure left standing stays so, and the ball bounces over it.
      StepSeconds(1.5f);
      EXPECT_EQ(game().m_numKilled, broken) << where();
      EXPECT_EQ(game().m_finished, everyFigure) << where();
      EXPECT_FALSE(mover().isKilled()) << where();
    }
  }
  EXPECT_GE(allBroken, 3 * static_cast<int>(std::size(kRoads))) << "releases that broke all";
}

}  // namespace
