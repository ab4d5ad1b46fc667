// Shared convex hull shapes: every collider made from one point list uses one Bullet shape per
// distinct world scale, so the copies of a part template cost one shape, not one each.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "platform/physics.h"

namespace physics_detail {

/// Margin of hull shapes. Bullet grows a hull by its margin, so it is kept small against the
/// thin ring parts; spheres and boxes are exact.
constexpr float kHullMargin = 0.01f;

class HullShapes {
 public:
  HullShapes() = default;
  HullShapes(const HullShapes&) = delete;
  HullShapes& operator=(const HullShapes&) = delete;
  /// Shapes handed out must be released before the cache goes.
  ~HullShapes();

  /// The shape of `points` scaled by `scale` (a signed scale mirrors it); null for an empty
  /// list. A hash look-up when the shape exists; else one shape is built from the points.
  std::shared_ptr<btCollisionShape> Get(const ConvexHullCollider::Points& points,
                                        const Vec3& scale);
  /// Number of live shapes, over all point lists.
  size_t size() const;

 private:
  using ScaleKey = std::array<int32_t, 3>;
  struct KeyHash {
    size_t operator()(const ScaleKey& k) const {
      return (size_t(uint32_t(k[0])) * 73856093u) ^ (size_t(uint32_t(k[1])) * 19349663u) ^
             (size_t(uint32_t(k[2])) * 83492791u);
    }
  };
  struct Cloud {
    ConvexHullCollider::Points source;  // keeps the list and its address alive
    std::unordered_map<ScaleKey, std::weak_ptr<btCollisionShape>, KeyHash> variants;
  };
  void Release(const std::vector<Vec3>* list, const ScaleKey& key, btCollisionShape* shape);

  std::unordered_map<const std::vector<Vec3>*, Cloud> clouds_;
};

}  // namespace physics_detail
