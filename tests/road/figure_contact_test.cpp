// What the ball does to a figure in the game scene: bricks break the figure apart, walls stop
// or kill a descending ball, fire smashes through walls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "road/road_game_fixture.h"

namespace {

using RoadFigureContact = RoadGameFixture;

constexpr size_t kFigure = 3;  // in the wall-free top of level 1, below the resting ball

// The contact handler of a part is called directly, without stepping physics, so the outcome
// depends on the state of the ball and on the collider passed in.
TEST_F(RoadFigureContact, OnlyADescendingLiveBallBreaksAFigureThroughABrick) {
  struct Case {
    const char* name;
    std::function<Collider&()> setup;  // returns what enters the brick
    bool breaks;
  };
  const Case cases[] = {
      {"descending ball",
       [this]() -> Collider& {
         Descend();
         return BallCollider();
       },
       true},
      {"ball stopped at a wall",
       [this]() -> Collider& {
         Descend();
         // With a break already counted, a wall stops the ball instead of ending the run, which
         // gives the stopped state this case needs.
         ball().KillCounter = 1;
         mover().BallWall();
         return BallCollider();
       },
       false},
      {"dead ball",
       [this]() -> Collider& {
         Descend();
         ball().Kill();
         return BallCollider();
       },
       false},
      {"something else",
       [this]() -> Collider& {
         Descend();
         return *CreateObject("Stone")->AddComponent<SphereCollider>();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.reset();
    StartGame(1);
    Ox_Figure* figure = Figure(kFigure);
    const Vec3 at = figure->transform()->position();
    Collider& other = c.setup();
    // Read after the setup, which may change the counter: the stopped ball enters with 1 and must
    // still have 1 afterwards.
    const int kills = ball().KillCounter;
    figure->parts()[0]->OnTriggerEnter(other);

    EXPECT_EQ(figure->IsKilled(), c.breaks);
    EXPECT_EQ(game().m_numKilled, c.breaks ? 1 : 0);
    EXPECT_EQ(ball().KillCounter, kills + (c.breaks ? 1 : 0));
    if (c.breaks) {
      EXPECT_FLOAT_EQ(mover().LastKillPos.y, at.y);
    } else {
      // A figure that holds keeps its parts as children; breaking would have moved them out.
      EXPECT_EQ(figure->gameObject()->childCount(), figure->parts().size());
    }
  }
}

TEST_F(RoadFigureContact, WallStopsOrKillsOnlyADescendingBall) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    bool wallPart;  // false: the collision is with a brick of the figure
    bool stopped, crashed, bumped, broken;
  };
  // The counter decides what a wall does to a held ball: at 1 the ball stops, at 0 the run
  // crashes, and both bump the figure. Fire breaks the figure instead, with no bump, and adds one
  // to the counter. A released ball, or a collision with a brick, changes nothing here.
  const Case cases[] = {
      {"released ball", [] {}, true, false, false, false, false},
      {"held after a break",
       [this] {
         Descend();
         ball().KillCounter = 1;
       },
       true, true, false, true, false},
      {"held before any break", [this] { Descend(); }, true, false, true, true, false},
      {"held on fire",
       [this] {
         Descend();
         LightFire();
       },
       true, false, false, false, true},
      {"held into a brick", [this] { Descend(); }, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.reset();
    StartGame(1);
    Ox_Figure* figure = Figure(kFigure);
    // The one entry makes part 0 a wall while part 1 stays a brick, so wallPart can choose between
    // them on the same figure.
    figure->SetMask({1});
    c.setup();
    const int kills = ball().KillCounter;
    const long bumps = Plays("ball_brick");
    figure->parts()[c.wallPart ? 0 : 1]->OnCollisionEnter(FromBall());

    EXPECT_EQ(mover().isStopped(), c.stopped);
    EXPECT_EQ(game().crashed(), c.crashed);
    EXPECT_EQ(figure->gameObject()->GetComponent<Ox_EffectProc>()->HasEffects(), c.bumped);
    EXPECT_EQ(Plays("ball_brick") - bumps, c.bumped ? 1 : 0);
    EXPECT_EQ(figure->IsKilled(), c.broken);
    EXPECT_EQ(ball().KillCounter, kills + (c.broken ? 1 : 0));
  }
}

TEST_F(RoadFigureContact, WallHitDuringABumpAddsNoBumpAndNoSound) {
  Ox_Figure* figure = Figure(kFigure);
  figure->SetMask({1});
  auto* fx = figure->gameObject()->GetComponent<Ox_EffectProc>();
  Descend();
  ball().KillCounter = 1;
  figure->parts()[0]->OnCollisionEnter(FromBall());
  ASSERT_TRUE(mover().isStopped());
  const Ox_Effect* last = fx->BackEffect();
  ASSERT_NE(last, nullptr);
  const long bumps = Plays("ball_brick");

  // The first hit stopped the ball, and a wall ignores one that is not descending. No time is
  // stepped in between, so the first bump is still running at the second hit.
  Descend();  // pressed again in time: a new descent
  ball().KillCounter = 1;
  figure->parts()[0]->OnCollisionEnter(FromBall());
  EXPECT_TRUE(mover().isStopped());
  // The same last effect means that no second bump was queued, though the ball was stopped again.
  EXPECT_EQ(fx->BackEffect(), last);
  EXPECT_EQ(Plays("ball_brick"), bumps);
}

TEST_F(RoadFigureContact, BrokenFigureFliesApartAndGoes) {
  Ox_Figure* figure = Figure(kFigure);
  // These references turn false once their object is destroyed, which the timed checks at the end
  // use. The parts are collected before the break because the figure loses its children in it.
  const Ref<GameObject> figureObj = figure->gameObject();
  std::vector<Ref<GameObject>> parts;
  for (const auto& part : figure->parts()) parts.push_back(part->gameObject());
  Descend();
  figure->parts()[1]->OnTriggerEnter(BallCollider());
  mover().MoveUp(false);

  EXPECT_TRUE(figure->IsKilled());
  EXPECT_EQ(figureObj->childCount(), 0u);
  int left = 0, right = 0;
  for (const Ref<GameObject>& part : parts) {
    // Parts fly away from the middle of the road: x below 0 gives a sideways speed of -8, and x of
    // 0 or more gives 8.
    const float side = part->transform()->position().x < 0 ? -8.0f : 8.0f;
    (side < 0 ? left : right) += 1;
    auto* body = part->GetComponent<Rigidbody>();
    EXPECT_EQ(body->velocity(), Vec3(side, 8, 8));
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    for (int axis = 0; axis < 3; ++axis) {
      const float w = body->angularVelocity()[axis];
      // The spin is random but a whole number on each axis, from -600 up to but not including 600.
      EXPECT_EQ(w, std::floor(w));
      EXPECT_GE(w, -600);
      EXPECT_LT(w, 600);
    }
    EXPECT_FALSE(part->GetComponent<Collider>()->enabled());
    EXPECT_EQ(part->layer(), Physics::NameToLayer("KILLED"));
    // Parts hang beside the road core, no longer under the figure, so they can outlive it.
    EXPECT_EQ(part->parent(), RoadCore()->parent());
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);

  // The figure must go between 0.9 and 1.1 seconds after the break, and the parts between 2.9 and
  // 3.1 seconds.
  StepSeconds(0.9f);
  EXPECT_TRUE(figureObj);
  StepSeconds(0.2f);
  EXPECT_FALSE(figureObj);
  StepSeconds(1.8f);
  for (const auto& part : parts) EXPECT_TRUE(part);
  StepSeconds(0.2f);
  for (const auto& part : parts) EXPECT_FALSE(part);
}

TEST_F(RoadFigureContact, TopFigureIsTheHighestUnbroken) {
  EXPECT_EQ(road().TopFigurePos(), Figure(0)->transform()->position());
  // Figures are numbered from the top down, so breaking 0, 1 and 2 makes 3 the highest. No ball is
  // needed for this call.
  for (size_t k = 0; k < 3; ++k) Figure(k)->_TriggerEnter(nullptr, Vec3(0));
  EXPECT_EQ(road().TopFigurePos(), Figure(3)->transform()->position());
  // One child of the core is not a figure, hence the minus one. The count holds during the loop:
  // no time is stepped, so broken figures are still there, and their parts move to the core's
  // parent.
  for (size_t k = 3; k < RoadCore()->childCount() - 1; ++k) Figure(k)->_TriggerEnter(nullptr, {});
  EXPECT_EQ(road().TopFigurePos(), Finish()->transform()->position());
}

TEST_F(RoadFigureContact, HeldBallRunsIntoAWallAndTheRunEnds) {
  // Ten wall entries leave no brick for the ball to break through, whichever part it meets. With
  // no break counted before, the hit ends the run instead of stopping the ball.
  Figure(0)->SetMask(std::vector<int>(10, 1));
  Press();
  EXPECT_TRUE(StepUntil([&] { return game().crashed(); }, 1.0f));
  EXPECT_FALSE(Figure(0)->IsKilled());
  EXPECT_EQ(game().m_numKilled, 0);
}

}  // namespace
