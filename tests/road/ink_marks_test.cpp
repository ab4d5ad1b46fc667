// An ink mark fades out linearly over its life, whatever alpha it was given, and then goes.
#include "road/ink_marks.h"

#include <gtest/gtest.h>

#include "engine/decal/decal_backend.h"
#include "engine/decal/recording_decals.h"
#include "platform/service.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace {

// Each test steps a mark through game time and reads back the colour it shows. SetUp makes a
// template carrying a mesh renderer, a decal projector and an InqDot, then instantiates it, so the
// mark's life begins before the test body runs. StepTo advances whole frames towards a game time,
// and Shown reads the renderer's material, where the fade is visible.
class RoadInkMark : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* templ = CreateTemplate("Mark");
    templ->AddComponent<MeshRenderer>();
    templ->AddComponent<DecalProjector>();
    templ->AddComponent<InqDot>();
    mark = Instantiate(templ);
    dot = mark->GetComponent<InqDot>();
  }
  Color Shown() const { return mark->GetComponent<MeshRenderer>()->material().color(); }
  /// Steps until `seconds` of game time have passed since the mark was made.
  void StepTo(float seconds) {
    while (Time::time() + kFrame / 2 < seconds) StepFrames(1);
  }

  // This handle tests false once the mark is destroyed, which is how the end of life is observed.
  // The pointer below belongs to a component of the mark, so it is read only while the mark
  // exists.
  Ref<GameObject> mark;
  InqDot* dot = nullptr;
};

TEST_F(RoadInkMark, FadesOverItsLifeAndGoesJustAfter) {
  engine::RecordingDecals decals;
  // The recording backend has to be installed before Build, because the projection made there is
  // what it counts.
  ScopedService<engine::DecalBackend> installed(decals);
  const Color ink{0.2f, 0.4f, 0.6f, 0.3f};
  dot->Build(ink);
  EXPECT_EQ(decals.projections(), 1);
  const float life = dot->lifeTime();
  EXPECT_GE(life, 15.0f);
  EXPECT_LE(life, 25.0f);

  // At half life the alpha is 0.5 and not 0.15, half of the 0.3 passed in: the fade replaces the
  // given alpha, while red, green and blue stay as given.
  StepTo(life / 2);
  const Color half = Shown();
  EXPECT_FLOAT_EQ(half.r, ink.r);
  EXPECT_FLOAT_EQ(half.g, ink.g);
  EXPECT_FLOAT_EQ(half.b, ink.b);
  EXPECT_NEAR(half.a, 0.5f, 0.01f);

  // The mark outlives its fade briefly: just past its life it still exists with zero alpha, and it
  // is gone by 0.1 s plus two frames.
  StepTo(life + 0.05f);
  ASSERT_TRUE(mark);
  EXPECT_EQ(Shown().a, 0.0f);
  StepTo(life + 0.1f + 2 * kFrame);
  EXPECT_FALSE(mark);
}

TEST_F(RoadInkMark, WithoutBuildFadesFromOpaqueBlack) {
  StepFrames(1);
  const Color first = Shown();
  EXPECT_EQ(first.r, 0.0f);
  EXPECT_EQ(first.g, 0.0f);
  EXPECT_EQ(first.b, 0.0f);
  EXPECT_GT(first.a, 0.99f);
  // Three quarters of the life gone leaves 1 - 0.75 = 0.25 of the alpha.
  StepTo(dot->lifeTime() * 0.75f);
  EXPECT_NEAR(Shown().a, 0.25f, 0.01f);
}

}  // namespace
