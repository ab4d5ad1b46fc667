// The ball mover in the default scene: the grace time at a wall, death at a wall met without a
// break, repeated press events, and the bounce with its squash and landing feedback.
#include <cmath>

#include "platform/physics.h"
#include "road/rotate_spin.h"
#include "support/game_fixture.h"

namespace {

using BallMoverTest = OwnContentGameFixture;

struct GraceCase {
  float held;  // seconds of descent when the grace time is read; < 0: no press
  float grace;
};

TEST_F(BallMoverTest, GraceTimeIsATenthOfTheDescentWithinLimits) {
  for (const GraceCase c : {GraceCase{-1, 0.1f}, GraceCase{0, 0.1f}, GraceCase{0.5f, 0.1f},
                            GraceCase{1.1f, 0.11f}, GraceCase{3, 0.12f}}) {
    StartGame();
    BuildOpenRoad(100);
    if (c.held >= 0) {
      Press();
      StepSeconds(c.held);
      ASSERT_TRUE(mover().isMoved()) << "the road ended before " << c.held << " s";
      EXPECT_NEAR(mover().MoveTime(), c.held, 1e-4f);
    }
    EXPECT_NEAR(mover().AntiWallTime(), c.grace, 1e-5f) << "after " << c.held << " s";
    Release();
  }
}

struct WallCase {
  int wall;        // figure that is all walls; an open road above it
  int framesHeld;  // frames held after the ball is blocked
  bool survives;
};

TEST_F(BallMoverTest, BlockedBallSurvivesOnlyWhenLetGoWithinTheGraceTime) {
  // A short descent gets 0.1 s, one of more than 1.2 s gets 0.12 s.
  for (const WallCase c : {WallCase{3, 3, true}, WallCase{3, 9, false}, WallCase{80, 6, true},
                           WallCase{80, 9, false}}) {
    StartGame();
    fire().m_killsToStart = 1000;  // no fire mode to smash the wall
    BuildOpenRoad(100);
    WallUp(c.wall);
    StepSeconds(0.3f);
    Press();
    ASSERT_TRUE(StepUntil([&] { return mover().isStopped() || mover().isKilled(); }, 5));
    ASSERT_TRUE(mover().isStopped()) << "wall " << c.wall;
    EXPECT_EQ(game().m_numKilled, c.wall);
    EXPECT_EQ(ball().KillCounter, c.wall);
    EXPECT_NEAR(mover().AntiWallTime(), c.wall > 10 ? 0.12f : 0.1f, 1e-5f);
    StepFrames(c.framesHeld);
    Release();
    StepSeconds(1);
    EXPECT_EQ(mover().isKilled(), !c.survives)
        << "wall " << c.wall << ", held " << c.framesHeld << " frames";
    EXPECT_EQ(Plays("game_over").size(), c.survives ? 0u : 1u);
    if (c.survives) {
      EXPECT_FALSE(mover().isStopped());
    }
  }
}

TEST_F(BallMoverTest, PressStraightOntoAWallDiesAtTheFirstContactDespiteEarlierBreaks) {
  StartGame();
  BuildOpenRoad(40);
  WallUp(3);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return mover().isStopped(); }, 2));
  StepFrames(2);
  Release();
  StepSeconds(0.5f);
  ASSERT_FALSE(mover().isKilled());

  Press();
  EXPECT_EQ(ball().KillCounter, 0);
  // Blocked, it would live another 0.1 s; killed at once, it never is.
  ASSERT_TRUE(StepUntil(
      [&] {
        EXPECT_FALSE(mover().isStopped());
        return mover().isKilled();
      },
      0.1f));
  EXPECT_EQ(game().m_numKilled, 3);
  EXPECT_EQ(Plays("game_over").size(), 1u);
  EXPECT_TRUE(ball().IsKilled());
}

TEST_F(BallMoverTest, SecondPressWithoutReleaseKeepsTheDescentAndItsBreaks) {
  StartGame();
  BuildOpenRoad(40);
  StepSeconds(0.3f);
  game().onClick(true);
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 2; }, 2));
  const float moveTime = mover().MoveTime();
  game().onClick(true);
  EXPECT_EQ(ball().KillCounter, game().m_numKilled);
  EXPECT_EQ(mover().MoveTime(), moveTime);
  const auto* body = ball().gameObject()->GetComponent<Rigidbody>();
  EXPECT_EQ(body->velocity().y, -mover().m_velocity);
  game().onClick(false);
  game().onClick(false);
  EXPECT_FALSE(mover().isMoved());
  EXPECT_EQ(mover().MoveTime(), -1.0f);
}

TEST_F(BallMoverTest, BreakingAFigureAgainstOneOfItsWallsKeepsTheDescentGoing) {
  // The ball meets a brick and a wall of figure 3 in the same step. Whichever is told first
  // wins: the wall blocks the ball (and holding on kills it), or the figure breaks, and then the
  // wall's push must not leave the held ball creeping.
  bool brokeThrough = false;
  for (const int wallPart : {0, 1}) {
    StartGame();
    BuildOpenRoad(40);
    road().m_objCore->GetComponent<RotateSpin>()->m_speed = 0;
    Ox_Figure* figure = Figure(3);
    const float sector = 3.14159265f / static_cast<float>(figure->m_numParts);
    // Parts 0 and 1 meet under the ball (on the -z side of the axis).
    figure->transform()->SetLocalRotation(glm::angleAxis(-sector, Vec3(0, 1, 0)));
    figure->parts()[wallPart]->SetWall(Color::Black());
    StepSeconds(0.3f);
    Press();
    StepSeconds(1);
    if (game().m_numKilled == 3) {
      EXPECT_TRUE(mover().isKilled()) << "wall part " << wallPart;
    } else {
      brokeThrough = true;
      EXPECT_GE(game().m_numKilled, 10) << "stalled after figure 3, wall part " << wallPart;
    }
    Release();
  }
  EXPECT_TRUE(brokeThrough);
}

// Samples of the resting ball, one a frame.
struct Bounce {
  float lowest = 1e9f, highest = -1e9f;
  float worstSquash = 0;  // largest miss of the squash against the height's phase
  float maxDeviation = 0;
  std::vector<float> landings;  // game times of the "jump" sounds
};

class BounceTest : public GameFixture {
 protected:
  /// Watches the bounce that a reset at game time `resetAt` started at height `rest`.
  Bounce Watch(float rest, float resetAt, float seconds) {
    Bounce b;
    const auto* body = ball().gameObject()->GetComponent<Rigidbody>();
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      StepFrames(1);
      const float y = body->position().y - rest;
      const Vec3 scale = ball().transform()->localScale();
      b.lowest = std::min(b.lowest, y);
      b.highest = std::max(b.highest, y);
      // Height 1.1 |sin 6t| and squash 0.15 sin 12t: the squash is 0 at landings and tops.
      const float s = y / 1.1f;
      const float expected = 0.15f * 2 * s * std::sqrt(std::max(0.0f, 1 - s * s));
      b.worstSquash = std::max(b.worstSquash, std::abs(std::abs(scale.x - 1) - expected));
      b.maxDeviation = std::max(b.maxDeviation, std::abs(scale.x - 1));
      EXPECT_FLOAT_EQ(scale.z, scale.x);
      EXPECT_NEAR(scale.y, 2 - scale.x, 1e-6f);
    }
    for (const auto& jump : Plays("jump"))
      if (jump.time >= resetAt - 1e-4f) b.landings.push_back(jump.time - resetAt);
    return b;
  }
  void ExpectBounce(const Bounce& b) {
    // At 60 frames a second the samples come within 0.05 rad of the curve's ends.
    EXPECT_GE(b.lowest, -1e-4f);
    EXPECT_LE(b.lowest, 1.1f * std::sin(0.05f) + 1e-3f);
    EXPECT_LE(b.highest, 1.1f + 1e-4f);
    EXPECT_GE(b.highest, 1.1f * std::cos(0.05f) - 1e-3f);
    EXPECT_LT(b.worstSquash, 2e-3f);
    EXPECT_LE(b.maxDeviation, 0.15f + 1e-5f);
    // The first frame after the reset lands; then one landing a bounce, each at the first
    // frame close enough to the curve's end.
    ASSERT_GE(b.landings.size(), 5u);
    EXPECT_LE(b.landings[0], kFrame + 1e-4f);
    const float period = 3.14159265f / 6;
    EXPECT_LE(b.landings[1] - b.landings[0], period + 1e-4f);
    EXPECT_GE(b.landings[1] - b.landings[0], period - 2 * kFrame - 1e-4f);
    for (size_t i = 2; i < b.landings.size(); ++i)
      EXPECT_NEAR(b.landings[i] - b.landings[i - 1], period, kFrame + 1e-4f) << "landing " << i;
  }
};

TEST_F(BounceTest, FreshRestartBouncesFromTheTopOfTheRoad) {
  StartGame();
  // Past the first 0.2 s (a reset then gives no landing) and between two landings of the
  // bounce before the reset, which would otherwise be counted as the reset's own.
  StepSeconds(0.75f);
  const float resetAt = Time::time();
  BuildOpenRoad(40);
  ExpectBounce(Watch(0, resetAt, 3));
}

TEST_F(BounceTest, ContinueBouncesFromTheHighestStandingFigure) {
  StartGame();
  BuildOpenRoad(40);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_numKilled >= 5; }, 2));
  Release();
  StepSeconds(0.5f);
  mover().Kill();
  StepSeconds(1.5f);  // the broken figures are gone
  const float top = road().TopFigurePos().y;
  ASSERT_NEAR(top, Figure(game().m_numKilled)->transform()->position().y, 1e-5f);
  const float resetAt = Time::time();
  game().Continue();
  ExpectBounce(Watch(top, resetAt, 3));
}

}  // namespace
