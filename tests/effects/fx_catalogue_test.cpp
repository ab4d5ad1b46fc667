// The effects: their curves, exact end values, chaining and end-only actions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "effects/effects_fixture.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/log_capture.h"

namespace {

using FxCatalogueTest = EffectsFixture;

// Angle difference folded into [-180, 180).
float AngleDelta(float a, float b) {
  // std::remainder subtracts the nearest whole multiple of 360, so 359 against 1 gives -2 and not
  // 358. Angles that wrapped round on the way through the Transform can then be checked with a
  // plain tolerance.
  return std::remainder(a - b, 360.0f);
}

TEST_F(FxCatalogueTest, ScaleEasesOutAndEndsExactly) {
  proc->AddEffect<FxScale>(1.0f, 2.0f, 1.0f, false);
  StepFrames(1);
  // The effect's clock starts in its first update, not when it is queued, so one frame in the
  // coefficient is 0 and the scale is still the start value.
  EXPECT_EQ(obj->transform()->localScale(), Vec3(1.0f));
  StepFrames(30);  // 0.5 s after the start
  // Half the duration gives 1 + sin(45 degrees) = 1.7071; a linear curve would be at 1.5.
  EXPECT_NEAR(obj->transform()->localScale().x, 1.7071f, 1e-3f);
  RunUntilIdle();
  EXPECT_EQ(obj->transform()->localScale(), Vec3(2.0f));
}

// One effect and its expected end state. make gets the object so a case can add components the
// effect needs before the effect exists; expectEnd runs once the queue is empty. PrintTo gives
// gtest the title, as the two functions have no readable form.
struct EndCase {
  const char* title;
  std::function<std::unique_ptr<Ox_Effect>(GameObject*)> make;
  std::function<void(GameObject*)> expectEnd;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.title; }
};

class FxEndValueTest : public EffectsFixture, public ::testing::WithParamInterface<EndCase> {};

// Durations off the frame grid, start values off zero: the last update still lands exactly.
TEST_P(FxEndValueTest, LastUpdateLandsOnTheEndValue) {
  GameObject* parent = CreateObject("parent");
  // The offset parent keeps local and world positions 5 units apart on each axis, so an effect
  // that mixed up the two spaces would miss its end value by far. The object's own start is set
  // after parenting, so it holds relative to the parent.
  parent->transform()->SetPosition({5, 5, 5});
  obj->SetParent(parent);
  obj->transform()->SetLocalPosition({0.1f, 0.3f, -0.7f});
  proc->AddEffect(GetParam().make(obj));
  RunUntilIdle();
  GetParam().expectEnd(obj);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, FxEndValueTest,
    ::testing::Values(
        EndCase{"MoveToLocal",
                [](GameObject*) {
                  // 0.33 s is 19.8 frames, so the last update comes after the duration has run
                  // out. The end value is hit exactly only if the coefficient stops at 1.
                  return std::make_unique<FxMoveTo>(Vec3(0.3f, -0.1f, 0.7f), true, 0.33f, false);
                },
                [](GameObject* o) {
                  EXPECT_EQ(o->transform()->localPosition(), Vec3(0.3f, -0.1f, 0.7f));
                }},
        EndCase{"MoveToWorld",
                [](GameObject*) {
                  return std::make_unique<FxMoveTo>(Vec3(0.3f, -0.1f, 0.7f), false, 0.33f, false);
                },
                [](GameObject* o) {
                  // The world position is the local one combined with the parent's, for example 5
                  // + -4.7 for x, which can round. Hence the tolerance here and the exact
                  // comparison in the local case.
                  const Vec3 p = o->transform()->position();
                  EXPECT_NEAR(p.x, 0.3f, 1e-5f);
                  EXPECT_NEAR(p.y, -0.1f, 1e-5f);
                  EXPECT_NEAR(p.z, 0.7f, 1e-5f);
                }},
        EndCase{
            "ScaleVector",
            [](GameObject*) {
              return std::make_unique<FxScale>(Vec3(0.3f, 1, 0.7f), Vec3(1.1f, 1, 0.9f), 0.33f,
                                               false);
            },
            [](GameObject* o) { EXPECT_EQ(o->transform()->localScale(), Vec3(1.1f, 1, 0.9f)); }},
        EndCase{"RotateXYZ",
                [](GameObject*) {
                  // The result is compared as quaternions because several Euler triples can
                  // describe one rotation. The dot product of two unit quaternions is 1 when they
                  // are equal.
                  return std::make_unique<FxRotateXYZ>(Vec3(10, 20, 30), Vec3(55, -40, 99), 0.33f,
                                                       true);
                },
                [](GameObject* o) {
                  // Same rotation up to the Transform's normalising.
                  EXPECT_NEAR(
                      glm::dot(o->transform()->localRotation(), QuatFromEuler({55, -40, 99})), 1.0f,
                      1e-6f);
                }},
        EndCase{"OpacityKeepsColour",
                [](GameObject* o) {
                  // The Image is added before the effect is built and queued. Its three colour
                  // channels differ from each other and its alpha from both ends of the fade, so a
                  // write to the wrong channel shows.
                  o->AddComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1};
                  return std::make_unique<FxOpacity>(0.9f, 0.3f, 0.33f, false);
                },
                [](GameObject* o) {
                  EXPECT_EQ(o->GetComponent<Image>()->color, (Color{0.2f, 0.4f, 0.6f, 0.3f}));
                }}),
    [](const auto& test) { return std::string(test.param.title); });

TEST_F(FxCatalogueTest, ChainedMovesStartWhereThePreviousEnded) {
  proc->AddEffect<FxMove>(Vec3(0, 1, 0), 1.0f, false);
  proc->AddEffect<FxMove>(Vec3(0, 1, 0), 1.0f, false);
  RunUntilIdle();
  // The second move takes its start position when it starts, not when it is queued; otherwise both
  // would run from 0 and end at 1. The exact 2 also needs the first move to have landed exactly on
  // 1.
  EXPECT_EQ(obj->transform()->localPosition(), Vec3(0, 2, 0));
}

struct ScoreCase {
  int from, to;
  friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }
};

class FxScoreTest : public EffectsFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(FxScoreTest, CountsToTheTargetNeverPastIt) {
  const auto [from, to] = GetParam();
  Text* label = obj->AddComponent<Text>();
  proc->AddEffect<FxScore>(from, to, 0.4f);
  std::vector<int> shown;
  while (proc->HasEffects()) {
    // 0.4 s takes about 25 updates; the bound of 60 frames ends the test if the effect never
    // finishes.
    ASSERT_LT(shown.size(), 60u);
    StepFrames(1);
    // std::stoi throws on text that does not begin with a number, so the label must hold a score
    // from the very first update.
    shown.push_back(std::stoi(label->text));
  }
  EXPECT_EQ(shown.front(), from);
  EXPECT_EQ(shown.back(), to);
  // The sign lets one pair of checks serve both directions. Counting 10 to 0, dir is -1: a step
  // from 10 to 8 gives -2 * -1 = 2, which passes as progress, and a shown -1 would give -1 * -1 =
  // 1, which fails as past the target.
  const int dir = to > from ? 1 : -1;
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE((shown[i] - shown[i - 1]) * dir, 0) << "frame " << i;
    EXPECT_LE((shown[i] - to) * dir, 0) << "frame " << i;
  }
}

// Counting to 7 repeats numbers over several frames, counting to 1000 skips many in a frame, and
// 10 to 0 runs downwards.
INSTANTIATE_TEST_SUITE_P(Scores, FxScoreTest,
                         ::testing::Values(ScoreCase{0, 7}, ScoreCase{10, 0}, ScoreCase{0, 1000}));

TEST_F(FxCatalogueTest, TurnActiveHidesOnceAtItsEndAndTheNextStartsThen) {
  proc->AddEffect<FxTurnActive>(false, 0.5f, false);
  AddProbe("behind", 0.2f, false);
  StepFrames(1);
  const float start = Time::time();
  while (obj->activeSelf()) {
    ASSERT_LT(Time::time() - start, 1.0f);
    StepFrames(1);
  }
  EXPECT_NEAR(Time::time() - start, 0.5f, kFrame);
  // The runner starts the waiting effect in the same step in which the blocking one ends, although
  // that end has just made the object inactive. The probe therefore has one sample, from this very
  // frame.
  ASSERT_EQ(Of("behind").size(), 1u);
  EXPECT_EQ(Of("behind").front().time, Time::time());
  // The runner sits on the object that was hidden and does not step while it is inactive, so the
  // queue can only empty after this. The object staying active afterwards shows that the hiding is
  // not repeated.
  obj->SetActive(true);
  RunUntilIdle();
  EXPECT_TRUE(obj->activeSelf());
}

TEST_F(FxCatalogueTest, OpacityWithoutAnImageStillTakesItsTime) {
  proc->AddEffect<FxOpacity>(1.0f, 0.0f, 0.3f, false);
  AddProbe("behind", 0.1f, false);
  StepFrames(1);
  const float start = Time::time();
  RunUntilIdle();
  // With no Image there is nothing to fade, yet the effect keeps its place in the queue for its
  // full 0.3 s, so the timing of a chain does not depend on the components present.
  EXPECT_NEAR(Of("behind").front().time - start, 0.3f, kFrame);
}

TEST_F(FxCatalogueTest, GravityLiftsThenFallsAndStopsAfterTwoSeconds) {
  obj->transform()->SetPosition({0, 1, 0});
  proc->AddEffect<FxGravity>();
  AddProbe("alongside", 0.1f, false);
  // y[0] is the height before the first step, so y[i] is the height after frame i.
  std::vector<float> y{obj->transform()->position().y};
  float firstFrame = 0;
  while (proc->HasEffects()) {
    ASSERT_LT(y.size(), 200u);
    StepFrames(1);
    if (y.size() == 1) firstFrame = Time::time();
    y.push_back(obj->transform()->position().y);
  }
  // The hop lets the effect behind it start at once.
  ASSERT_FALSE(Of("alongside").empty());
  EXPECT_EQ(Of("alongside").front().time, firstFrame);
  // The velocity drops by one frame's worth before it is applied, so the first move is 0.2 - 0.5 /
  // 60, about 0.1917.
  EXPECT_NEAR(y[1] - y[0], 0.2f - 0.5f * kFrame, 1e-5f);
  // The per-frame velocity 0.2 - 0.5 t turns at 0.4 s: 24 frames up, then down.
  for (size_t i = 1; i < y.size() - 1; ++i) {
    const float step = y[i] - y[i - 1];
    // Frame i moves by 0.2 - 0.5 * i / 60, which is zero at i = 24. That frame may round to either
    // sign, so neither branch checks it.
    if (i <= 23) {
      EXPECT_GT(step, 0) << "frame " << i;
    } else if (i >= 25) {
      EXPECT_LT(step, 0) << "frame " << i;
    }
  }
  EXPECT_NEAR(static_cast<float>(y.size() - 2) * kFrame, 2.0f,
              kFrame);  // frames after the starting one
  EXPECT_EQ(y.back(), y[y.size() - 2]) << "the last update moves nothing";
  StepFrames(5);
  EXPECT_EQ(obj->transform()->position().y, y.back());
}

TEST_F(FxCatalogueTest, MoveRigidToGoesThroughThePhysicsMove) {
  Rigidbody* body = obj->AddComponent<Rigidbody>();
  // With gravity on, the body would also fall by itself and could not rest exactly on the end
  // position.
  body->SetUseGravity(false);
  obj->AddComponent<SphereCollider>();
  FxMoveRigidTo* fx = proc->AddEffect<FxMoveRigidTo>(Vec3(0, -1, 0), 0.1f, false);
  EXPECT_EQ(fx->endPos(), Vec3(0, -1, 0));
  RunUntilIdle();
  // The last move is due at the next physics step; the Transform was never written.
  EXPECT_GT(obj->transform()->position().y, -1.0f);
  StepFrames(2);
  EXPECT_EQ(obj->transform()->position(), Vec3(0, -1, 0));
}

TEST_F(FxCatalogueTest, MoveRigidToWithoutABodyLogsAndStaysPut) {
  LogCapture log;
  obj->transform()->SetPosition({0, 2, 0});
  proc->AddEffect<FxMoveRigidTo>(Vec3(0, -1, 0), 0.1f, false);
  RunUntilIdle();
  EXPECT_EQ(obj->transform()->position(), Vec3(0, 2, 0));
  // The effect updates for several frames in 0.1 s, so a single line shows that the missing body
  // is not reported every frame. The effect still leaves the queue, or RunUntilIdle would have
  // failed.
  EXPECT_EQ(log.Matching("FX: FxMoveRigidTo").size(), 1u);
}

TEST_F(FxCatalogueTest, RotateYTurnsOnlyItsAngleAndKeepsOthersChanges) {
  obj->transform()->SetLocalEulerAngles({30, 0, 10});
  proc->AddEffect<FxRotateY>(0.0f, 360.0f, 0.5f, true);
  float zByOthers = 10;
  for (int frame = 0; proc->HasEffects(); ++frame) {
    ASSERT_LT(frame, 60);
    // An effect that had stored all three angles at its start would put z back to 10 in the next
    // update. It has to read the current angles and replace y alone.
    if (frame == 10) {  // other code tilts the object mid-spin
      Vec3 e = obj->transform()->localEulerAngles();
      zByOthers = e.z = 40;
      obj->transform()->SetLocalEulerAngles(e);
    }
    StepFrames(1);
    const Vec3 e = obj->transform()->localEulerAngles();
    EXPECT_NEAR(AngleDelta(e.x, 30), 0, 1e-2f) << "frame " << frame;
    EXPECT_NEAR(AngleDelta(e.z, zByOthers), 0, 1e-2f) << "frame " << frame;
    // Frame 0 is the starting update, so frame 15 is 0.25 s into the 0.5 s: 360 * 0.7071 = 254.6
    // degrees. The Transform may report that as -105.4, which AngleDelta treats as the same.
    if (frame == 15) {  // half way in time: the ease-out has turned sin(45 degrees) of 360
      EXPECT_NEAR(AngleDelta(e.y, 360 * std::sqrt(0.5f)), 0, 0.05f);
    }
  }
  EXPECT_NEAR(AngleDelta(obj->transform()->localEulerAngles().y, 360), 0, 1e-2f);
}

TEST_F(FxCatalogueTest, ChangeTextureSwapsTheGivenRenderersSpriteAtTheEnd) {
  auto texture = [](std::string name) {
    return std::make_shared<TextureData>(
        TextureData{std::move(name), 8, 8, std::vector<uint8_t>(256)});
  };
  // The renderer is on another object than the runner, so the effect has to use the pointer it was
  // given and not look on its target.
  SpriteRenderer* renderer = CreateObject("sign")->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create(texture("old"), {2, 2, 4, 4}, {0, 0});
  proc->AddEffect<FxChangeTexture>(renderer, texture("new"), 0.2f, false);
  StepSeconds(0.1f);
  EXPECT_EQ(renderer->sprite.texture->name, "old");
  RunUntilIdle();
  EXPECT_EQ(renderer->sprite.texture->name, "new");
  EXPECT_EQ(renderer->sprite.rect, (Rect{2, 2, 4, 4}));
  // The new sprite keeps the old one's rect but not its pivot: (0, 0) becomes the centre.
  EXPECT_EQ(renderer->sprite.pivot, Vec2(0.5f, 0.5f));
}

}  // namespace
