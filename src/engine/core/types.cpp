/*
 * Measures color contrast and converts rotations between Euler angles, axis and angle, and
 * quaternions, with no state kept. The Euler functions take and give degrees and share one order:
 * z turns first, then x, then y. EulerFromQuat undoes what QuatFromEuler builds, so a change of
 * order or sign in one must be made in both.
 */
#include "platform/types.h"
#include "platform/mathf.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 can round to 360 itself,
// which the last test turns into 0.
float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  return w >= 360.0f ? 0.0f : w;
}
}  // namespace

float Luminance(const Color& c) {
  const auto linear = [](float v) {
    v = Clamp01(v);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float ContrastRatio(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  // Black against white gives (1 + 0.05) / (0 + 0.05) = 21; equal colors give 1, in either
  // argument order.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Quat QuatAngleAxisRadians(float radians, const Vec3& unitAxis) {
  const float half = radians * 0.5f;
  return Quat(Mathf::Cos(half), unitAxis * Mathf::Sin(half));
}

Quat QuatFromEuler(const Vec3& d) {
  const Quat qx = QuatAngleAxisRadians(d.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = QuatAngleAxisRadians(d.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = QuatAngleAxisRadians(d.z * kDegToRad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
  // The matrix of Ry * Rx * Rz, read by (row, column); glm stores columns first.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the entry just past 1, where the arcsine is NaN.
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = Mathf::Asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = Mathf::Atan2(at(0, 2), at(2, 2));
    z = Mathf::Atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: fold the roll into the yaw
    y = Mathf::Atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat QuatAngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return Quat(1, 0, 0, 0);
  return QuatAngleAxisRadians(degrees * kDegToRad, axis / len);
}
