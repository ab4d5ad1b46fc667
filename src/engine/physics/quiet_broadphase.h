// Bullet's two-tree broad phase, with things that never move by themselves kept quiet: a static
// or kinematic collider that moves (the parts of a turning road) only refits its leaf in the
// tree of settled things; it never searches for partners. Pairs are searched once a step from
// the few moving bodies instead, so a turning road of hundreds of parts costs little.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace physics_detail {

class QuietBroadphase : public btDbvtBroadphase {
 public:
  QuietBroadphase();
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
};

}  // namespace physics_detail
