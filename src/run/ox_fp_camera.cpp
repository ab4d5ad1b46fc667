/*
 * Moves the camera along its own axes and, while R is held, rebuilds its rotation from the mouse.
 * Start must come first, as it stores the rotation that turns are measured from. Raw angles add up
 * in rotationX and rotationY, are averaged and clamped, and are then applied to that stored
 * rotation rather than to the last frame's, so errors do not pile up.
 */
#include "run/ox_fp_camera.h"

#include <cmath>
#include <numeric>

#include "platform/input.h"
#include "platform/time.h"

namespace {

const Vec3 kUp{0, 1, 0};
const Vec3 kLeft{-1, 0, 0};

// Adds the newest sample and returns the mean of the window; a full window drops its oldest.
float Smooth(std::deque<float>& samples, float value, float window) {
  samples.push_back(value);
  // With a window of 20 the twentieth sample pushes out the oldest, so the mean covers at most 19
  // values. A window of 1 or less empties the list, and the value is returned unsmoothed.
  if (static_cast<float>(samples.size()) >= window) samples.pop_front();
  if (samples.empty()) return value;
  return std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
}

}  // namespace

float Ox_FPCamera::ClampAngle(float angle, float min, float max) {
  // With limits of -60 and 60, 370 gives 10 and -100 gives -60.
  return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void Ox_FPCamera::Start() {
  m_cam = gameObject()->GetComponent<Camera>();
  originalRotation = transform()->localRotation();
}

void Ox_FPCamera::Update() {
  Transform* t = m_cam ? m_cam->transform() : transform();
  const float d = Time::deltaTime() * m_moveSpeed;
  // The keys add into one vector: opposite keys cancel, and W with D moves about 1.41 times as far
  // as W alone.
  Vec3 move{0, 0, 0};
  if (Input::GetKey(Key::W)) move += t->forward() * d;
  if (Input::GetKey(Key::S)) move -= t->forward() * d;
  if (Input::GetKey(Key::A)) move -= t->right() * d;
  if (Input::GetKey(Key::D)) move += t->right() * d;
  if (Input::GetKey(Key::Q)) move += t->up() * d;
  if (Input::GetKey(Key::E)) move -= t->up() * d;
  if (move != Vec3(0)) t->SetPosition(t->position() + move);
  if (Input::GetKey(Key::R)) Turn();
}

void Ox_FPCamera::Turn() {
  Transform* t = m_cam ? m_cam->transform() : transform();
  // Any value but the first two turns about the left axis only.
  const bool turnX = axes == RotationAxes::MouseXAndY || axes == RotationAxes::MouseX;
  const bool turnY = axes != RotationAxes::MouseX;
  Quat rotation = originalRotation;
  if (turnX) {
    rotationX += Input::GetAxis(MouseAxis::X) * sensitivityX;
    rotAverageX = ClampAngle(Smooth(rotArrayX, rotationX, frameCounter), minimumX, maximumX);
    rotation = rotation * QuatAngleAxis(rotAverageX, kUp);
  }
  if (turnY) {
    rotationY += Input::GetAxis(MouseAxis::Y) * sensitivityY;
    rotAverageY = ClampAngle(Smooth(rotArrayY, rotationY, frameCounter), minimumY, maximumY);
    // Multiplied after the turn about the up axis, so the tilt is about the left axis as already
    // turned; the other order would make the view roll.
    rotation = rotation * QuatAngleAxis(rotAverageY, kLeft);
  }
  t->SetLocalRotation(rotation);
}
