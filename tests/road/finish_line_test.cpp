// The finish: the first landing completes the level with a bump and the arrival object, later
// landings do nothing, and its trigger puts out the ball's fire.
#include <gtest/gtest.h>

#include "road/road_game_fixture.h"

namespace {

using RoadFinish = RoadGameFixture;

TEST_F(RoadFinish, FirstLandingCompletesOnceAndBumps) {
  Ox_FinishLine* line = Finish();
  GameObject* finish = line->gameObject();
  auto* fx = line->m_coreObj->GetComponent<Ox_EffectProc>();
  const size_t children = finish->childCount();
  const long bumps = Plays("ball_brick");
  Descend();
  line->OnCollisionEnter(FromBall());

  EXPECT_TRUE(game().m_finished);
  EXPECT_FALSE(mover().isMoved());
  ASSERT_EQ(finish->childCount(), children + 1);
  GameObject* arrival = finish->child(children);
  EXPECT_TRUE(arrival->activeSelf());
  EXPECT_EQ(arrival->transform()->localPosition(), Vec3(0));
  EXPECT_FALSE(line->m_prefParts);
  EXPECT_TRUE(fx->HasEffects());
  EXPECT_EQ(Plays("ball_brick"), bumps + 1);

  // A bump while one runs adds nothing.
  const Ox_Effect* last = fx->BackEffect();
  line->ScaleEffect();
  EXPECT_EQ(fx->BackEffect(), last);
  EXPECT_EQ(Plays("ball_brick"), bumps + 1);

  StepSeconds(1);
  ASSERT_FALSE(fx->HasEffects());
  Descend();
  line->OnCollisionEnter(FromBall());
  EXPECT_TRUE(mover().isMoved()) << "a reached finish does not stop the ball";
  EXPECT_EQ(finish->childCount(), children + 1);
  EXPECT_FALSE(fx->HasEffects());
  EXPECT_EQ(Plays("ball_brick"), bumps + 1);
}

TEST_F(RoadFinish, TriggerPutsOutTheBallsFire) {
  LightFire();
  Finish()->OnTriggerEnter(BallCollider());
  EXPECT_FALSE(ball().IsFireMode());
  EXPECT_FALSE(BallCollider().isTrigger()) << "the ball must be solid again to land";
  EXPECT_FALSE(game().m_finished);
}

// The whole way down in fire: every figure breaks, the fire goes out over the finish.
TEST_F(RoadFinish, FireBallLosesFireAtTheFinishAndLandsOnlyWithAnArrival) {
  for (const bool withArrival : {true, false}) {
    SCOPED_TRACE(withArrival ? "with arrival" : "without arrival");
    game_.reset();
    StartGame(1);
    if (!withArrival) Finish()->m_prefParts = nullptr;
    const float finishY = Finish()->transform()->position().y;
    LightFire();
    Descend();
    ASSERT_TRUE(StepUntil([&] { return !ball().IsFireMode(); }, 2.0f));
    // The meter still burns: the fire went out in the finish's trigger.
    EXPECT_TRUE(fire().m_fire);
    EXPECT_EQ(game().m_numKilled, game().m_numBricks);
    EXPECT_LT(BallCollider().transform()->position().y - finishY, 1.0f);

    StepSeconds(0.5f);
    EXPECT_EQ(game().m_finished, withArrival);
  }
}

// Held in fire down road after road, the last figure all walls: the fire often goes out over the
// finish in the very step that reaches that figure, and the order of a step's contacts changes
// as roads renew their colliders. Whatever that order, the figure breaks before the landing
// completes the level, and its break does not light the ball again.
TEST_F(RoadFinish, AFireBallThatReachesTheFinishBreaksTheLastFigureFirst) {
  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    WallUp(game().m_numBricks - 1);
    const long fireStarts = Plays("fire_start");
    LightFire();
    Descend();
    ASSERT_TRUE(StepUntil(
        [&] {
          fire().m_fireFill = 1;
          return game().m_finished || mover().isKilled();
        },
        10.0f));
    mover().MoveUp(false);
    EXPECT_FALSE(mover().isKilled());
    EXPECT_EQ(game().m_numKilled, game().m_numBricks);
    EXPECT_EQ(Plays("fire_start"), fireStarts + 1) << "the last break lit the ball again";
    Ox_UIProc::Instance()->onClickNext();
    StepSeconds(1);
  }
}

}  // namespace
