// The road's spinner sets its turn from game time rather than adding to it.
#include "road/rotate_spin.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using RoadSpin = EngineFixture;

bool SameTurn(const Quat& a, const Quat& b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-4f;
}

TEST_F(RoadSpin, TurnFollowsGameTimeWhateverCameBefore) {
  GameObject* tilted = CreateObject("Tilted");
  tilted->transform()->SetRotation(glm::angleAxis(0.5f, Vec3(1, 0, 0)));
  GameObject* a = CreateObject("A", tilted);
  GameObject* b = CreateObject("B");
  b->transform()->SetRotation(glm::angleAxis(2.0f, Vec3(0, 0, 1)));
  a->AddComponent<RotateSpin>()->m_speed = 1.0f;
  b->AddComponent<RotateSpin>()->m_speed = 1.0f;

  StepSeconds(10);
  ASSERT_NEAR(Time::time(), 10.0f, 1e-3f);
  const Quat expected = glm::angleAxis(Time::time(), Vec3(0, 1, 0));
  EXPECT_TRUE(SameTurn(a->transform()->rotation(), expected));
  EXPECT_TRUE(SameTurn(b->transform()->rotation(), expected));

  // Turned by hand in between: the next frame puts it back in step.
  b->transform()->SetRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
  StepFrames(1);
  EXPECT_TRUE(SameTurn(b->transform()->rotation(), glm::angleAxis(Time::time(), Vec3(0, 1, 0))));
}

}  // namespace
