// Conversions between the engine's vector types and Bullet's, and the split of a world matrix
// into the rigid pose and scale that Bullet works with.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/types.h"

namespace physics_detail {

inline btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 ToVec3(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

/// A world matrix as a rigid pose plus the scale along each local axis (shear is dropped).
struct PoseAndScale {
  btTransform pose;
  Vec3 scale;
};

/// Splits `m`. A mirrored matrix keeps its mirror in the x scale; an axis scaled to nothing reads
/// as 1e-6 so that shapes never collapse, and the rotation stays a rotation.
inline PoseAndScale SplitMatrix(const Mat4& m) {
  Vec3 axis[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
  Vec3 scale;
  int flat = 0;
  for (int i = 0; i < 3; ++i) {
    scale[i] = glm::length(axis[i]);
    if (scale[i] < 1e-6f) {
      scale[i] = 1e-6f;
      ++flat;
    } else {
      axis[i] /= scale[i];
    }
  }
  for (int i = 0; flat == 1 && i < 3; ++i) {
    if (scale[i] != 1e-6f) continue;
    const Vec3 normal = glm::cross(axis[(i + 1) % 3], axis[(i + 2) % 3]);
    if (glm::length(normal) < 1e-6f) break;
    axis[i] = glm::normalize(normal);
    flat = 0;
  }
  if (flat > 0) axis[0] = Vec3(1, 0, 0), axis[1] = Vec3(0, 1, 0), axis[2] = Vec3(0, 0, 1);
  if (glm::dot(glm::cross(axis[0], axis[1]), axis[2]) < 0) {
    scale.x = -scale.x;
    axis[0] = -axis[0];
  }
  // Bullet's matrix takes rows; the engine's matrix holds columns.
  btMatrix3x3 basis(axis[0].x, axis[1].x, axis[2].x, axis[0].y, axis[1].y, axis[2].y, axis[0].z,
                    axis[1].z, axis[2].z);
  return {btTransform(basis, ToBt(Vec3(m[3]))), scale};
}

/// True when two scales differ enough to rebuild a shape for.
inline bool ScaleChanged(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  return d.x + d.y + d.z > 1e-5f * (std::abs(a.x) + std::abs(a.y) + std::abs(a.z));
}

inline float MaxAbs(const Vec3& v) {
  return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z)));
}

}  // namespace physics_detail
