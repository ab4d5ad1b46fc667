// Contact entries from Bullet's manifolds: the pairs of colliders touching after a step are
// compared with those of the step before, and each new pair is reported once to both sides, as
// a trigger's or a solid's as it was met, whatever the handlers before it changed. A pair that
// turns from trigger to solid while touching starts a new, solid contact, at once when a handler
// in the step's delivery made it solid.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_slots.h"

namespace physics_detail {

class ContactTracker {
 public:
  /// Collects the touching pairs from `dispatcher` and remembers the new ones. No allocation
  /// once the buffers have grown to the number of touching pairs.
  void Gather(btDispatcher& dispatcher);
  /// Calls the entry handlers for the pairs found by Gather. Handlers may destroy, deactivate
  /// or disable anything: a pair whose collider left the simulation before its turn is
  /// dropped, and no handler runs on a component that is no longer active and enabled.
  void Deliver();
  /// Pairs touching after the last step, for tests.
  size_t touchingPairs() const { return previous_.size(); }

 private:
  struct Touch {
    uint64_t key;
    ColliderSlot* a;
    ColliderSlot* b;
    uint32_t serialA, serialB;
    btVector3 point;
    btVector3 normalOnB;  // from b towards a
    bool trigger;
  };
  struct Touching {
    uint64_t key;
    bool trigger;
    bool operator<(const Touching& o) const { return key < o.key; }
  };
  // One side of a pair as it was when the pair's delivery began; objects are reached only
  // while their id is alive.
  struct Side {
    Collider* collider;
    GameObject* colliderObject;
    ObjectId colliderId;
    Rigidbody* rigidbody;  // null for a static collider
    GameObject* bodyObject;
    ObjectId bodyId;
    Vec3 velocity;
  };
  static Side SideOf(const ColliderSlot* slot);
  static bool Alive(const Touch& t);
  /// Hands the entry to both sides, as a trigger's or a solid's.
  void DeliverEntry(const Touch& t, bool trigger);
  void DeliverTo(const Side& self, const Side& other, bool trigger, const Collision& hit);
  void CallObject(GameObject* receiver, ObjectId id, const Side& other, bool trigger,
                  const Collision& hit);

  std::vector<Touch> touches_;
  std::vector<Touch> entries_;
  std::vector<Touch> turned_;  // entries handed out as a trigger's in this delivery
  std::vector<Touching> previous_, current_;
  std::vector<Component*> receivers_;
};

}  // namespace physics_detail
