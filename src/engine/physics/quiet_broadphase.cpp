#include "engine/physics/quiet_broadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/physics_slots.h"

namespace physics_detail {

namespace {

bool MovesByItself(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  return !info || info->dynamic;
}

}  // namespace

QuietBroadphase::QuietBroadphase() {
  // Partners are found from the moving side in collide(), once a step, not on every update.
  m_deferedcollide = true;
  // Leaves reach ahead along their motion, so a turning part refits only every few steps.
  m_prediction = 2;
}

void QuietBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
  if (MovesByItself(absproxy)) {
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  btVector3 reach = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f * m_prediction;
  const btVector3 delta = aabbMin - proxy->m_aabbMin;
  for (int i = 0; i < 3; ++i)
    if (delta[i] < 0) reach[i] = -reach[i];
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  // A new proxy starts among the moving ones and settles after a few steps; refit it where
  // it is without moving it between the trees.
  btDbvt& tree = m_sets[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET];
  if (tree.update(proxy->leaf, volume, reach, gDbvtMargin)) m_needcleanup = true;
}

}  // namespace physics_detail
