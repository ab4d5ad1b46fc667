// Objects moved by physics steps are drawn between their last two step positions, whatever
// order their interpolations were enabled, disabled, destroyed and copied in.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {

class Mover : public Behaviour<Mover> {
 public:
  void FixedUpdate() override { transform()->Translate(Vec3(1, 0, 0)); }
};

class StepInterpolationTest : public EngineFixture {};

TEST_F(StepInterpolationTest, OnlyEnabledInterpolationsFollowTheSteps) {
  GameObject* objects[5];
  StepInterpolation* steps[5];
  for (int i = 0; i < 5; ++i) {
    objects[i] = CreateObject("moved");
    objects[i]->AddComponent<Mover>();
    steps[i] = objects[i]->AddComponent<StepInterpolation>();
  }
  StepFrames(1);
  // Leave from the front, the back and twice, then come back: each leaving must take itself
  // out and no other.
  steps[0]->SetEnabled(false);
  steps[4]->SetEnabled(false);
  steps[4]->SetEnabled(false);
  steps[2]->SetEnabled(false);
  steps[2]->SetEnabled(true);
  Destroy(objects[1]);
  GameObject* copy = Instantiate(objects[3]);
  StepFrames(4);  // 4/60 s: two 0.02 s steps and a third of one left over
  for (int i : {2, 3}) EXPECT_GT(glm::length(steps[i]->RenderOffset()), 0.1f) << i;
  EXPECT_GT(glm::length(copy->GetComponent<StepInterpolation>()->RenderOffset()), 0.1f);
  for (int i : {0, 4}) EXPECT_EQ(steps[i]->RenderOffset(), Vec3(0)) << i;
}

}  // namespace
