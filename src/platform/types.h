// Plain value types shared by the engine and the game: vectors, rotations, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA, nominally 0..1 per channel.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
/// Colour interpolation clamps its parameter to [0, 1].
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

/// Relative luminance of the colour's sRGB channels (alpha ignored), 0 black to 1 white.
float Luminance(const Color& c);
/// How far apart two colours read, from 1 (the same) to 21 (black on white): large text and
/// shapes need 3 to stand out.
float ContrastRatio(const Color& a, const Color& b);

/// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation made by QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);
/// A turn of `degrees` about `axis` (need not be normalised).
Quat QuatAngleAxis(float degrees, const Vec3& axis);
/// A turn of `radians` about `unitAxis` (of length 1), with the game's own sin and cos.
Quat QuatAngleAxisRadians(float radians, const Vec3& unitAxis);

/// Pixels at each edge of the screen that a notch, rounded corners or the system's bars may
/// cover.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// The inclusive range of a numeric field of a record (platform/json.h), checked when read:
/// f("length", r.length, Within{1, 1000}). A number outside fails the read with its path; each
/// element of a vector and each component of a Vec3 is checked. Content gives every number a range,
/// so that no file can ask for a billion of anything.
struct Within {
  double lo, hi;
};
