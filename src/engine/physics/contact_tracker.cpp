#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_settings.h"

namespace physics_detail {

namespace {

// Bullet keeps points a little apart from touching; only overlap counts as contact, so a ball
// resting just above a part does not enter it.
constexpr btScalar kTouchDistance = 0;

// Finds the collider behind one contact point. A still group or a compound body is one Bullet
// object made of many colliders, and the child index picks the one that was hit. Null, for an
// object without slots or an index outside the list, makes Gather skip the point.
ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex) {
  const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  if (!info) return nullptr;
  if (const StillGroup* group = info->group)
    return childIndex >= 0 && size_t(childIndex) < group->members.size()
               ? group->members[childIndex]
               : nullptr;
  if (info->collider) return info->collider;
  const BodySlot* body = info->body;
  if (!body || body->shapeColliders.empty()) return nullptr;
  if (!body->compound) return body->shapeColliders[0];
  if (childIndex < 0 || size_t(childIndex) >= body->shapeColliders.size()) return nullptr;
  return body->shapeColliders[childIndex];
}

// The smaller serial goes into the high half, so a pair has one key whichever body Bullet lists
// first: 7 and 3, in either order, give 3 << 32 | 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderSlot* a = ColliderOf(m->getBody0(), pt.m_index0);
      ColliderSlot* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      // Parts of one compound may sit on different layers; the pair filter saw only the body's.
      if (!LayersCollide(a->object->layer(), b->object->layer())) continue;
      touches_.push_back({PairKey(a->serial, b->serial), a, b, a->serial, b->serial,
                          (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5,
                          pt.m_normalWorldOnB,
                          a->collider->isTrigger() || b->collider->isTrigger()});
    }
  }
  // Sorting brings the points of one pair together, so that unique leaves one Touch per pair, and
  // puts the keys in order for the binary search of the next step. Which point of a pair survives
  // is not fixed, since std::sort may reorder equal keys.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touches_.erase(std::unique(touches_.begin(), touches_.end(),
                             [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                 touches_.end());

  current_.clear();
  for (const Touch& t : touches_) {
    current_.push_back({t.key, t.trigger});
    // previous_ was filled in key order, as lower_bound needs. Only the key is compared, so the
    // false has no effect.
    const auto was = std::lower_bound(previous_.begin(), previous_.end(), Touching{t.key, false});
    const bool touched = was != previous_.end() && was->key == t.key;
    // A trigger that became solid inside the other collider is met as a solid for the first time.
    if (!touched || (was->trigger && !t.trigger)) entries_.push_back(t);
  }
  // Swapping keeps the capacity of both buffers. entries_ is not cleared in Gather, so the entries
  // of several steps wait together for Deliver.
  std::swap(previous_, current_);
}

// Copies what the calls need before any handler runs. A side with no body or a kinematic one keeps
// zero velocity.
ContactTracker::Side ContactTracker::SideOf(const ColliderSlot* slot) {
  Side s{};
  s.collider = slot->collider;
  s.colliderObject = slot->object;
  s.colliderId = slot->object->id();
  if (const BodySlot* body = slot->body) {
    s.rigidbody = body->rb;
    s.bodyObject = body->object;
    s.bodyId = body->object->id();
    if (body->mode != BodySlot::Mode::Kinematic) s.velocity = body->velocityBefore;
  }
  return s;
}

bool ContactTracker::Alive(const Touch& t) {
  return t.a->alive && t.a->serial == t.serialA && t.b->alive && t.b->serial == t.serialB;
}

void ContactTracker::DeliverEntry(const Touch& t, bool trigger) {
  const Side a = SideOf(t.a), b = SideOf(t.b);
  const Vec3 point = ToVec3(t.point), normal = ToVec3(t.normalOnB);
  auto hitFrom = [&](const Side& other, const Side& self, const Vec3& n) {
    return Collision{other.collider,
                     other.rigidbody,
                     other.rigidbody ? other.bodyObject : other.colliderObject,
                     point,
                     n,
                     other.velocity - self.velocity};
  };
  DeliverTo(a, b, trigger, hitFrom(b, a, normal));
  DeliverTo(b, a, trigger, hitFrom(a, b, -normal));
}

void ContactTracker::Deliver() {
  turned_.clear();
  // Every entry of a step goes as it was met, whatever the handlers before it changed: the
  // pairs come in no order of play, so a ball a trigger turned solid (a fire ball over the
  // finish) still passes through what it reached in fire in the same step.
  for (const Touch& t : entries_) {
    if (!Alive(t)) continue;
    DeliverEntry(t, t.trigger);
    if (t.trigger) turned_.push_back(t);
  }
  entries_.clear();
  // A trigger that turned solid inside the other collider while the entries were handed out (a
  // ball leaving fire mode) meets it as a solid now: by the next step it may have left.
  for (const Touch& t : turned_) {
    if (!Alive(t) || t.a->collider->isTrigger() || t.b->collider->isTrigger()) continue;
    DeliverEntry(t, false);
    const auto now = std::lower_bound(previous_.begin(), previous_.end(), Touching{t.key, false});
    if (now != previous_.end() && now->key == t.key) now->trigger = false;
  }
}

void ContactTracker::DeliverTo(const Side& self, const Side& other, bool trigger,
                               const Collision& hit) {
  // The collider's own object hears first, then the body's object if it is a different one;
  // without that test a body with its collider on the same object would be called twice.
  CallObject(self.colliderObject, self.colliderId, other, trigger, hit);
  if (self.rigidbody && self.bodyObject != self.colliderObject)
    CallObject(self.bodyObject, self.bodyId, other, trigger, hit);
}

void ContactTracker::CallObject(GameObject* receiver, ObjectId id, const Side& other, bool trigger,
                                const Collision& hit) {
  if (!IsAlive(id)) return;
  // A handler may add components; walk a copy of the list.
  receivers_.clear();
  for (const auto& c : receiver->components()) receivers_.push_back(c.get());
  for (Component* c : receivers_) {
    // Tested before every component, because the previous handler may have destroyed the receiver
    // or the collider passed to the next one.
    if (!IsAlive(id) || !IsAlive(other.colliderId)) return;
    if (!c->isActiveAndEnabled()) continue;
    if (trigger)
      c->OnTriggerEnter(*other.collider);
    else
      c->OnCollisionEnter(hit);
  }
}

}  // namespace physics_detail
