// Spins its object about the world vertical axis with game time. The turn is set, not added,
// so spinners of one speed stay in step.
#pragma once

#include "platform/scene.h"
#include "platform/time.h"

class RotateSpin : public Behaviour<RotateSpin> {
 public:
  float m_speed = 0;  // radians per second

  void Update() override {
    transform()->SetRotation(QuatAngleAxisRadians(Time::time() * m_speed, Vec3(0, 1, 0)));
  }
};
