/*
 * Shares Bullet hulls between colliders by point list and rounded scale. The cache holds weak
 * references only, so the colliders' shared pointers decide how long a shape lives; when the last
 * one goes, the deleter calls Release, which frees the shape and its entry.
 */
#include "engine/physics/hull_shapes.h"

#include <cassert>
#include <cmath>

namespace physics_detail {

namespace {
// Scales closer than this share a shape.
constexpr float kScaleStep = 1e-4f;
}  // namespace

HullShapes::~HullShapes() {
  assert(clouds_.empty() && "hull shapes outlived their cache");
}

std::shared_ptr<btCollisionShape> HullShapes::Get(const ConvexHullCollider::Points& points,
                                                  const Vec3& scale) {
  if (!points || points->empty()) return nullptr;
  ScaleKey key;
  Vec3 snapped;
  for (int i = 0; i < 3; ++i) {
    // Rounds to whole steps, so scales of 1 and 1.00004 both give 10000 and share a shape. A key
    // of 0 becomes 1 to keep the hull from going flat.
    key[i] = int32_t(std::lround(scale[i] / kScaleStep));
    if (key[i] == 0) key[i] = 1;
    snapped[i] = float(key[i]) * kScaleStep;
  }
  Cloud& cloud = clouds_[points.get()];
  if (!cloud.source) cloud.source = points;
  auto& slot = cloud.variants[key];
  if (auto shape = slot.lock()) return shape;

  auto* hull = new btConvexHullShape();
  // False puts off refitting the bounds for each point.
  for (const Vec3& p : *points) hull->addPoint(btVector3(p.x, p.y, p.z), false);
  hull->setMargin(kHullMargin);
  hull->setLocalScaling(btVector3(snapped.x, snapped.y, snapped.z));  // also fits the bounds
  const std::vector<Vec3>* list = points.get();
  std::shared_ptr<btCollisionShape> shape(
      hull, [this, list, key](btCollisionShape* s) { Release(list, key, s); });
  slot = shape;
  return shape;
}

void HullShapes::Release(const std::vector<Vec3>* list, const ScaleKey& key,
                         btCollisionShape* shape) {
  delete shape;
  auto it = clouds_.find(list);
  if (it == clouds_.end()) return;
  it->second.variants.erase(key);
  // Dropping the last variant also lets go of the point list.
  if (it->second.variants.empty()) clouds_.erase(it);
}

size_t HullShapes::size() const {
  size_t n = 0;
  for (const auto& [list, cloud] : clouds_) n += cloud.variants.size();
  return n;
}

}  // namespace physics_detail
