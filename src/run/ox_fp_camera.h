// Ox_FPCamera: a free-flying camera for looking at the scene while testing. W/S move along the
// view, A/D sideways, Q/E up and down; while R is held the mouse turns it, smoothed over the
// last samples. Nothing in the game refers to it.
#pragma once

#include <deque>

#include "platform/render.h"
#include "platform/scene.h"

class Ox_FPCamera : public Behaviour<Ox_FPCamera> {
 public:
  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 2.0f;              // degrees per unit of horizontal mouse movement
  float sensitivityY = 2.0f;              // degrees per unit of vertical mouse movement
  float minimumX = -360, maximumX = 360;  // limits of the horizontal turn, degrees
  float minimumY = -60, maximumY = 60;    // limits of the vertical turn, degrees
  float frameCounter = 20;                // a sample list is trimmed once it holds this many values

  void RemapRefs(const CloneMap& map) override { map(m_cam); }
  void Start() override;
  void Update() override;

  /// The remainder of `angle` / 360 (keeping its sign), clamped to [`min`, `max`].
  static float ClampAngle(float angle, float min, float max);

 private:
  void Turn();

  Ref<Camera> m_cam;
  float m_moveSpeed = 3.0f;            // units per second
  float rotationX = 0, rotationY = 0;  // accumulated raw turn, degrees
  std::deque<float> rotArrayX, rotArrayY;
  float rotAverageX = 0, rotAverageY = 0;  // smoothed, clamped turn last applied
  Quat originalRotation{1, 0, 0, 0};
};
