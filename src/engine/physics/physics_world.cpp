// [SECTION] Bullet set-up and pair filter
// [SECTION] Registration
// [SECTION] Step
// [SECTION] Building Bullet objects
// [SECTION] Slots
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/quiet_broadphase.h"

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::PoseAndScale;
using physics_detail::ProxyInfo;
using physics_detail::SplitMatrix;
using physics_detail::StillGroup;
using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec3;

// ---------------------------------------------------------------------------------------------
// [SECTION] Bullet set-up and pair filter
// ---------------------------------------------------------------------------------------------

namespace {

// Relies on each object in the world carrying a ProxyInfo, or null, as its user pointer; any other
// type there would be misread.
const ProxyInfo* InfoOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const ProxyInfo*>(object->getUserPointer());
}

// Decides which pairs Bullet looks at: something must move, a body never meets itself, and
// the layer matrix must allow it. Also consulted by continuous collision sweeps.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ProxyInfo* a = InfoOf(p0);
    const ProxyInfo* b = InfoOf(p1);
    if (!a || !b) return false;
    // Only rigid bodies and the triggers of dynamic bodies are flagged dynamic. Kinematic parts
    // and static colliders therefore make no pairs among themselves, however many overlap.
    if (!a->dynamic && !b->dynamic) return false;
    // Keeps a dynamic body from meeting its own triggers, which are separate Bullet objects.
    // Static colliders and groups have a null body, which must not count as a shared one.
    if (a->body && a->body == b->body) return false;
    return physics_detail::LayersCollide(a->layer, b->layer);
  }
};

// Runs Bullet's narrow phase only for pairs whose shapes' bounds really overlap: the broad
// phase keeps generous bounds for the turning road, which would otherwise cost a full contact
// query per pair and step. A pair that drifted apart loses its stale contact points.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btVector3 aMin, aMax, bMin, bMax;
  a->getCollisionShape()->getAabb(a->getWorldTransform(), aMin, aMax);
  b->getCollisionShape()->getAabb(b->getWorldTransform(), bMin, bMax);
  // Bullet keeps contact points until they are this far apart, so the bounds get the same slack;
  // growing one of the two boxes is enough.
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold,
                        gContactBreakingThreshold);
  if (TestAabbAgainstAabb2(aMin - reach, aMax + reach, bMin, bMax)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Without an algorithm the narrow phase has not run for this pair, so there are no points to
  // clear.
  if (!pair.m_algorithm) return;
  static btManifoldArray manifolds;  // main thread only
  // The algorithm appends its manifolds, so the list must be emptied first; the static array keeps
  // its storage between calls.
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  // The manifold itself stays with the pair, but with no points in it ContactTracker::Gather sees
  // no touch.
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// Box margins are inside the box; keep them well inside thin boxes.
constexpr btScalar kBoxMargin = 0.04f;

// The pose holds no scale, so the centre is scaled by hand before it is placed. With a centre of
// (1, 0, 0), a scale of 2 and an unrotated object at x = 10, the shape sits at x = 12.
btTransform ColliderPose(const PoseAndScale& object, const Collider& c) {
  return btTransform(object.pose.getBasis(), object.pose * ToBt(c.center() * object.scale));
}

// Fills the gap with the last entry, so the order is not kept: removing A from A, B, C leaves C, B
// with C's loneIndex at 0. index refers to the removed slot's own field and is reset last, which
// also covers removing the last entry.
void RemoveAt(std::vector<ColliderSlot*>& list, int& index) {
  if (index < 0) return;
  list[index] = list.back();
  list[index]->loneIndex = index;
  list.pop_back();
  index = -1;
}

// The same swap with the last entry for either queue. It must run before a slot is retired, or the
// queue would later process a slot that is free or registered anew.
template <class Slot>
void EraseQueued(std::vector<Slot*>& queue, Slot* slot) {
  if (slot->queueIndex < 0) return;
  queue[slot->queueIndex] = queue.back();
  queue[slot->queueIndex]->queueIndex = slot->queueIndex;
  queue.pop_back();
  slot->queueIndex = -1;
}

}  // namespace

// The order of the members matters: world holds pointers to the dispatcher, broad phase, solver
// and configuration, so they are built before it and destroyed after it.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  physics_detail::QuietBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  static btDefaultCollisionConstructionInfo Pools() {
    // Bullet's default pools are sized for big scenes; ours touch a handful of pairs.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  Bullet() : config(Pools()) {
    // Static and kinematic things get their bounds updated when they move, not every step.
    world.setForceUpdateAllAabbs(false);
    // Gravity is set per body by ApplyGravity, since each Rigidbody can switch it off.
    world.setGravity(btVector3(0, 0, 0));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(NearCallback);
  }
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {}

// Bullet's bodies and objects go first, then the shapes they point to. The shapes must be released
// here because the hull cache requires that before it is destroyed itself.
PhysicsWorld::~PhysicsWorld() {
  // Components still registered (a world going before its scene) are cut loose, so that their
  // later hooks do nothing.
  for (auto& b : bodySlots_) {
    // Slots on the free and retired lists are no longer registered, and their component pointers
    // may be stale.
    if (!b->alive) continue;
    TearDownRigid(b.get());
    b->rb->slot_.value = nullptr;
  }
  for (auto& c : colliderSlots_) {
    if (!c->alive) continue;
    TearDownLone(c.get());
    c->collider->slot_.value = nullptr;
    c->shape.reset();
  }
  colliderSlots_.clear();
  bodySlots_.clear();
}

// Null while no engine is current, so callers have to check.
PhysicsWorld* PhysicsWorld::Current() {
  engine::Engine* e = engine::Engine::Current();
  return e ? &e->physics() : nullptr;
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  // The count of Bullet objects can be well below that of colliders: a group counts once for all
  // its members, and a compound body once for all its parts.
  return {liveColliders_, liveBodies_, size_t(bt_->world.getNumCollisionObjects()), hulls_.size(),
          contacts_.touchingPairs()};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Registration
// ---------------------------------------------------------------------------------------------

ColliderSlot* PhysicsWorld::AddCollider(Collider* collider) {
  ColliderSlot* c;
  // A free slot is reused before a new one is made. Slots are held by pointer, so their addresses
  // stay valid while the list grows; Bullet's user pointers and the components rely on that.
  if (!freeColliders_.empty()) {
    c = freeColliders_.back();
    freeColliders_.pop_back();
    // Default-initialised in place: the empty Bullet object storage is left as it is.
    std::destroy_at(c);
    ::new (static_cast<void*>(c)) ColliderSlot;
  } else {
    colliderSlots_.push_back(std::make_unique<ColliderSlot>());
    c = colliderSlots_.back().get();
  }
  c->world = this;
  c->collider = collider;
  c->object = collider->gameObject();
  // A reused slot has the same address as before; the new serial is what tells contact tracking
  // that this is another registration.
  c->serial = ++nextSerial_;
  c->alive = true;
  ++liveColliders_;
  // Nothing is built yet: the body above is looked up and the Bullet object made when Simulate
  // next processes the queues.
  QueueCollider(c);
  return c;
}

// Detach also takes down the lone object and queues the body, whose shape may have to be made
// again without this collider. The shape is dropped only after the Bullet objects that used it are
// gone.
void PhysicsWorld::RemoveCollider(ColliderSlot* c) {
  assert(c && c->alive);
  EraseQueued(colliderQueue_, c);
  if (c->body)
    Detach(c);
  else
    TearDownLone(c);
  c->shape.reset();
  Retire(c);
}

// With shape set, the old shape is discarded along with whatever in Bullet points to it; otherwise
// EnsureShape would keep it, as it compares only the scale. Without it, the collider is rebuilt
// around the shape it has.
void PhysicsWorld::ColliderChanged(ColliderSlot* c, bool shape) {
  if (shape) {
    if (c->body && !c->body->shapeColliders.empty()) TearDownRigid(c->body);
    TearDownLone(c);
    c->shape.reset();
  }
  QueueCollider(c);
}

BodySlot* PhysicsWorld::AddBody(Rigidbody* rb) {
  BodySlot* b;
  if (!freeBodies_.empty()) {
    b = freeBodies_.back();
    freeBodies_.pop_back();
    // The list is moved out before the slot is destroyed and put back empty, so that a reused body
    // slot need not allocate again.
    std::vector<ColliderSlot*> colliders = std::move(b->colliders);  // keeps its capacity
    std::destroy_at(b);
    ::new (static_cast<void*>(b)) BodySlot;
    colliders.clear();
    b->colliders = std::move(colliders);
  } else {
    bodySlots_.push_back(std::make_unique<BodySlot>());
    b = bodySlots_.back().get();
  }
  b->world = this;
  b->rb = rb;
  b->object = rb->gameObject();
  b->alive = true;
  ++liveBodies_;
  // Colliders below this object may have been registered earlier as static or under a body higher
  // up; the flag makes ProcessQueues look for them.
  b->fresh = true;
  QueueBody(b);
  return b;
}

// Each trace of the slot is removed before it is retired: its queue entry, pending move, place
// among the moving bodies and Bullet body.
void PhysicsWorld::RemoveBody(BodySlot* b) {
  assert(b && b->alive);
  EraseQueued(bodyQueue_, b);
  CancelMove(b);
  SetMoving(b, false);
  TearDownRigid(b);
  for (ColliderSlot* c : b->colliders) {
    // A lone object's ProxyInfo points to this body, so it has to go before the link is cut. The
    // queued collider then finds another body above it or becomes static.
    TearDownLone(c);
    c->body = nullptr;
    QueueCollider(c);
  }
  b->colliders.clear();
  Retire(b);
}

// Any change leads to a full rebuild in ProcessQueues, so several changes between two steps cost
// one rebuild.
void PhysicsWorld::BodyChanged(BodySlot* b) {
  QueueBody(b);
}

// A body has one entry in moves_ at most: a second call before the step replaces the target, and
// the last one wins.
void PhysicsWorld::QueueMove(BodySlot* b, const Vec3& target) {
  b->moveTarget = target;
  if (b->hasMove) return;
  b->hasMove = true;
  moves_.push_back(b);
}

void PhysicsWorld::CancelMove(BodySlot* b) {
  if (!b->hasMove) return;
  b->hasMove = false;
  moves_.erase(std::find(moves_.begin(), moves_.end(), b));
}

void PhysicsWorld::QueueCollider(ColliderSlot* c) {
  // The index doubles as the mark for being queued, so repeated changes add no second entry.
  if (c->queueIndex >= 0) return;
  c->queueIndex = int(colliderQueue_.size());
  colliderQueue_.push_back(c);
}

void PhysicsWorld::QueueBody(BodySlot* b) {
  if (b->queueIndex >= 0) return;
  b->queueIndex = int(bodyQueue_.size());
  bodyQueue_.push_back(b);
}

// Searches the object itself and then its ancestors, so the nearest registered body wins. A
// Rigidbody without a slot is passed over and the search goes on upwards.
BodySlot* PhysicsWorld::FindBody(const GameObject* object) const {
  for (const GameObject* o = object; o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = comp->As<Rigidbody>())
        if (BodySlot* b = rb->slot_.value) return b;
  return nullptr;
}

// Unlinks the collider from its body. The Bullet body is taken down only if this collider is part
// of its shape, but the body is queued in either case. c->body is cleared at the end because the
// steps before it work on that body.
void PhysicsWorld::Detach(ColliderSlot* c) {
  BodySlot* b = c->body;
  TearDownLone(c);
  auto& all = b->colliders;
  all.erase(std::find(all.begin(), all.end(), c));
  const auto& shape = b->shapeColliders;
  if (std::find(shape.begin(), shape.end(), c) != shape.end())
    TearDownRigid(b);  // the body's shape uses this collider's shape
  QueueBody(b);
  c->body = nullptr;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Step
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  assert(dt > 0 && "Simulate needs a positive step");
  // Where asserts are compiled out, a zero, negative or NaN step is ignored; queued moves and
  // changes then wait for the next valid one.
  if (!(dt > 0)) return;
  // No contact delivery is running at this point, so slots removed by the last step's handlers can
  // be reused.
  Recycle();
  RefreshGroupBounds();
  ApplySettings();
  // Moves come before the queues, so a body rebuilt in this step is already built at its target.
  ApplyMoves();
  ProcessQueues();
  SyncLoneColliders();
  PrepareMovingBodies();
  // With zero substeps allowed, Bullet advances once by exactly dt instead of dividing the time
  // into fixed steps.
  bt_->world.stepSimulation(dt, 0, dt);
  FinishMovingBodies(dt);
  contacts_.Gather(bt_->dispatcher);
  // While the flag is set, Retire holds removed slots back from reuse, because the entries being
  // delivered still point to them.
  delivering_ = true;
  contacts_.Deliver();
  delivering_ = false;
}

void PhysicsWorld::ApplySettings() {
  // Versions are compared so that an unchanged setting costs one test per step.
  if (gravityVersion_ != physics_detail::GravityVersion()) {
    gravityVersion_ = physics_detail::GravityVersion();
    gravity_ = Physics::gravity();
    for (BodySlot* b : moving_) ApplyGravity(b);
  }
  if (layerMatrixVersion_ != physics_detail::LayerMatrixVersion()) {
    layerMatrixVersion_ = physics_detail::LayerMatrixVersion();
    // Pairs the old matrix kept out (or let in) are found again from scratch.
    for (ColliderSlot* c : lone_) {
      // A collider that has just entered the world finds its pairs by being added; only one that
      // was in and stays in needs a refresh.
      const bool was = c->inWorld;
      PlaceLone(c);
      if (was && c->inWorld) bt_->world.refreshBroadphaseProxy(&*c->lone);
    }
    for (auto& g : groups_) bt_->world.refreshBroadphaseProxy(&g->object);
    // A moving body may lack a Bullet body here: it may be in Free mode, or taken down and still
    // waiting in the queue.
    for (BodySlot* b : moving_)
      if (b->body) {
        bt_->world.refreshBroadphaseProxy(b->body.get());
        ApplySweep(b);
      }
  }
}

// Bullet reads a motion threshold of 0 as no continuous sweep at all, so such a body is spared the
// cost.
void PhysicsWorld::ApplySweep(BodySlot* b) {
  // A sweep finds only what the layer matrix lets the body meet.
  b->body->setCcdMotionThreshold(physics_detail::LayerMeetsNothing(b->layer) ? 0
                                                                             : b->sweepThreshold);
}

// Only the Transform is changed here. A dynamic body notices the new version in
// PrepareMovingBodies and is teleported; a free body notices it in IntegrateFree.
void PhysicsWorld::ApplyMoves() {
  for (BodySlot* b : moves_) {
    b->hasMove = false;
    b->object->transform()->SetPosition(b->moveTarget);
  }
  moves_.clear();
}

// Walks the active objects at and below the body and queues the colliders that do not belong to
// it. It changes no owner: FindBody decides that later, so a collider with a nearer body of its
// own stays there.
void PhysicsWorld::ClaimColliders(BodySlot* b) {
  b->fresh = false;
  walk_.assign(1, b->object);
  while (!walk_.empty()) {
    const GameObject* o = walk_.back();
    walk_.pop_back();
    for (const auto& comp : o->components())
      if (auto* col = comp->As<Collider>())
        if (ColliderSlot* c = col->slot_.value; c && c->body != b) QueueCollider(c);
    for (size_t i = 0; i < o->childCount(); ++i)
      if (o->child(i)->activeInHierarchy()) walk_.push_back(o->child(i));
  }
}

void PhysicsWorld::ProcessQueues() {
  // Colliders registered before a new body above them may have to move over to it.
  for (BodySlot* b : bodyQueue_)
    if (b->fresh) ClaimColliders(b);
  for (size_t i = 0; i < colliderQueue_.size(); ++i) {
    ColliderSlot* c = colliderQueue_[i];
    // Reset as the entry is taken, since QueueCollider refuses a slot whose index is still set.
    c->queueIndex = -1;
    c->parentSeen = c->object->parent();
    BodySlot* body = FindBody(c->object);
    // Detach queues the old body and the branch below queues the new one, so both get a shape that
    // fits their new set of colliders.
    if (body != c->body) {
      if (c->body) Detach(c);
      if (body) body->colliders.push_back(c);
      c->body = body;
    }
    // Colliders with a body are built by RebuildBody, which knows its mode; only static ones are
    // built right here.
    if (c->body) {
      QueueBody(c->body);
    } else {
      TearDownLone(c);
      BuildLone(c, nullptr, false);
    }
  }
  colliderQueue_.clear();
  // Bodies come second because the loop above adds to this queue. Each is rebuilt once, however
  // many of its colliders changed.
  for (size_t i = 0; i < bodyQueue_.size(); ++i) {
    BodySlot* b = bodyQueue_[i];
    b->queueIndex = -1;
    RebuildBody(b);
  }
  bodyQueue_.clear();
}

void PhysicsWorld::SyncLoneColliders() {
  for (ColliderSlot* c : lone_) {
    GameObject* object = c->object;
    Transform* tr = object->transform();
    if (object->layer() != c->info.layer) {
      c->info.layer = object->layer();
      const bool was = c->inWorld;
      PlaceLone(c);
      if (was && c->inWorld) bt_->world.refreshBroadphaseProxy(&*c->lone);
    }
    // An unmoved collider costs one comparison per step.
    if (tr->worldVersion() == c->version) continue;
    // A collider on its body's own object moves along with that body, so a new parent cannot
    // change its owner. The others are queued and looked up again at the end of
    // PrepareMovingBodies, before Bullet steps.
    if ((!c->body || c->body->object != object) && object->parent() != c->parentSeen)
      QueueCollider(c);         // moved under another parent: it may belong to another body now
    if (!c->inWorld) continue;  // where it is matters once it is back
    const PoseAndScale ps = SplitMatrix(tr->localToWorld());
    c->version = tr->worldVersion();
    if (physics_detail::ScaleChanged(ps.scale, c->shapeScale)) {
      // EnsureShape makes each sphere for one collider, so it can be resized in place without
      // touching another. Boxes are made anew, and hulls are fetched from the shared cache.
      if (c->collider->kind() == Collider::Kind::Sphere) {
        const float r = static_cast<const SphereCollider*>(c->collider)->radius();
        static_cast<btSphereShape*>(c->shape.get())
            ->setUnscaledRadius(std::max(r * physics_detail::MaxAbs(ps.scale), 1e-6f));
        c->shapeScale = ps.scale;
      } else if (EnsureShape(c, ps.scale)) {
        c->lone->setCollisionShape(c->shape.get());
      }
    }
    // The bounds are updated by hand because the world was told not to refresh those of resting
    // objects; without it the broad phase would keep looking in the old place.
    c->lone->setWorldTransform(ColliderPose(ps, *c->collider));
    bt_->world.updateSingleAabb(&*c->lone);
  }
  SyncGroups();
}

// Moves each group with its parent and queues members that no longer fit. It only queues, so
// groups_ does not change under the loop; members leave and join in the ProcessQueues call that
// ends PrepareMovingBodies.
void PhysicsWorld::SyncGroups() {
  for (size_t i = 0; i < groups_.size(); ++i) {
    StillGroup* g = groups_[i].get();
    // A member that moved within the group, changed layer or parent is built again.
    bool rebuild = !IsAlive(g->parentId);
    if (!rebuild) {
      const Transform* tr = g->parent->transform();
      // When only the parent turned, one transform and one bounds update move all the members,
      // since their places in the compound are relative to it.
      if (tr->worldVersion() != g->version) {
        const PoseAndScale ps = SplitMatrix(tr->localToWorld());
        g->version = tr->worldVersion();
        g->pose = ps.pose;
        g->object.setWorldTransform(ps.pose);
        bt_->world.updateSingleAabb(&g->object);
        rebuild = physics_detail::ScaleChanged(ps.scale, g->scale);
        // Stored at once, since the queued members are rebuilt one after another and may rejoin
        // this same group while others are still in it.
        g->scale = ps.scale;
      }
    }
    for (ColliderSlot* c : g->members) {
      const GameObject* o = c->object;
      // A member's local version shows a move within the parent, which the parent's world version
      // cannot show.
      if (rebuild || o->parent() != c->parentSeen || o->layer() != g->layer ||
          o->transform()->localVersion() != c->localVersion)
        QueueCollider(c);
    }
  }
}

// Brings Bullet up to date with what the game changed since the last step. Rebuilds wait until
// after the loop, because RebuildBody may take entries out of moving_.
void PhysicsWorld::PrepareMovingBodies() {
  for (BodySlot* b : moving_) {
    Rigidbody* rb = b->rb;
    // A free body has no Bullet body to update; only its velocity before the step is noted, for
    // the relative velocity in contacts.
    if (b->mode == BodySlot::Mode::Free) {
      b->velocityBefore = rb->velocity_;
      continue;
    }
    if (b->object->layer() != b->layer) {
      b->layer = b->info.layer = b->object->layer();
      bt_->world.refreshBroadphaseProxy(b->body.get());
      ApplySweep(b);
    }
    // A part on a child object can move while the body's own version stands still, so a body with
    // such parts is checked at every step.
    if ((b->object->transform()->worldVersion() != b->version || b->offObjectChildren) &&
        !Teleport(b))
      continue;  // its shape is rebuilt below
    // The game's velocities are pushed only when it set them; otherwise Bullet's own values carry
    // on. The factors zero the frozen axes.
    if (rb->velocityChanged_) {
      rb->velocityChanged_ = false;
      b->body->setLinearVelocity(ToBt(rb->velocity_) * b->linearFactor);
      b->body->setAngularVelocity(ToBt(rb->angularVelocity_) * b->angularFactor);
    }
    b->velocityBefore = ToVec3(b->body->getLinearVelocity());
  }
  // Shapes that no longer fit their objects were queued by Teleport.
  ProcessQueues();
}

// Moves the Bullet body to where the game put its object. Returns false when its shape no longer
// fits: the body has then been taken down and queued, and the caller must not touch b->body.
bool PhysicsWorld::Teleport(BodySlot* b) {
  Transform* tr = b->object->transform();
  const PoseAndScale ps = SplitMatrix(tr->localToWorld());
  // Has to be read before the version is overwritten on the next line.
  const bool moved = tr->worldVersion() != b->version;
  b->version = tr->worldVersion();
  if (b->compound) {
    if (CompoundStale(b, ps)) {
      TearDownRigid(b);
      QueueBody(b);
      return false;
    }
  } else if (physics_detail::ScaleChanged(ps.scale, b->shapeColliders[0]->shapeScale) &&
             !RescaleSingle(b, ps.scale)) {
    TearDownRigid(b);
    QueueBody(b);
    return false;
  }
  // The call was then only for the parts on child objects; setting the transform again would gain
  // nothing.
  if (!moved) return true;
  b->lastPose = ps.pose;
  // Bullet's body sits at the offset within the object's frame, so each pose going in is
  // multiplied by it and each pose coming out by its inverse.
  const btTransform pose = ps.pose * b->offset;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  return true;
}

void PhysicsWorld::FinishMovingBodies(float dt) {
  for (BodySlot* b : moving_) {
    if (b->mode == BodySlot::Mode::Free) {
      IntegrateFree(b, dt);
      continue;
    }
    // Takes the offset out again: with an unrotated body at y = 5 and a collider centre one unit
    // above the object's origin, the object is written at y = 4.
    WritePose(b, b->body->getWorldTransform() * b->offset.inverse());
    // velocityChanged_ is left alone, so these results are not mistaken for velocities set by the
    // game and pushed back.
    b->rb->velocity_ = ToVec3(b->body->getLinearVelocity());
    b->rb->angularVelocity_ = ToVec3(b->body->getAngularVelocity());
  }
}

// Moves a body that has no solid shape without Bullet's help. Gravity joins the velocity before
// the move: from rest, with gravity -10 and dt 0.1, the velocity becomes -1 and the body moves by
// -0.1 in the same step.
void PhysicsWorld::IntegrateFree(BodySlot* b, float dt) {
  Rigidbody* rb = b->rb;
  rb->velocityChanged_ = false;
  btVector3 v = ToBt(rb->velocity_) * b->linearFactor;
  if (rb->useGravity_) v += ToBt(gravity_) * dt * b->linearFactor;
  const btVector3 w = ToBt(rb->angularVelocity_) * b->angularFactor;
  rb->velocity_ = ToVec3(v);
  rb->angularVelocity_ = ToVec3(w);
  // A resting body leaves its Transform alone. A placing by the game stays unread until the body
  // moves, as the stored versions are not updated here.
  if (v.isZero() && w.isZero()) return;
  Transform* tr = b->object->transform();
  if (PlacedByGame(b)) {
    b->lastPose = SplitMatrix(tr->localToWorld()).pose;
    SeenPlaced(b);
  }
  btTransform next;
  btTransformUtil::integrateTransform(b->lastPose, v, w, dt, next);
  // A motion too small to change the pose in float precision would only mark the Transform as
  // changed for nothing.
  if (next == b->lastPose) return;
  tr->SetPositionAndRotation(ToVec3(next.getOrigin()), ToQuat(next.getRotation()));
  // Takes note of the body's own write, which PlacedByGame would otherwise take for one by the
  // game at the next step.
  SeenPlaced(b);
  b->lastPose = next;
}

// Compares the object's local version, its parent and the parent's world version with those noted
// by SeenPlaced; a difference in one of them means that lastPose is out of date.
bool PhysicsWorld::PlacedByGame(const BodySlot* b) {
  const Transform* tr = b->object->transform();
  const Transform* parent = tr->parent();
  return tr->localVersion() != b->localVersion || parent != b->parentSeen ||
         (parent && parent->worldVersion() != b->parentVersion);
}

void PhysicsWorld::SeenPlaced(BodySlot* b) {
  // Placing through a parent made its matrix: its next change shows in its version.
  const Transform* tr = b->object->transform();
  b->localVersion = tr->localVersion();
  b->parentSeen = tr->parent();
  b->parentVersion = b->parentSeen ? b->parentSeen->worldVersion() : 0;
}

// Writes only if the simulation moved the body or the Transform changed since the last look. The
// version is noted after the write, so that the body's own write does not cause a teleport at the
// next step.
void PhysicsWorld::WritePose(BodySlot* b, const btTransform& pose) {
  Transform* tr = b->object->transform();
  if (tr->worldVersion() == b->version && pose == b->lastPose) return;
  tr->SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
  tr->localToWorld();  // a clean matrix makes the next change by the game show in the version
  b->version = tr->worldVersion();
  b->lastPose = pose;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Building Bullet objects
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::RebuildBody(BodySlot* b) {
  // Must be worked out first: the mode still tells which set of versions is current, and both are
  // changed further down.
  const bool placed = b->mode == BodySlot::Mode::Free
                          ? PlacedByGame(b)
                          : b->object->transform()->worldVersion() != b->version;
  // Everything is taken down before anything is built, since the mode, a trigger flag or the set
  // of solid colliders may have changed what each collider needs.
  TearDownRigid(b);
  for (ColliderSlot* c : b->colliders) TearDownLone(c);
  b->layer = b->info.layer = b->object->layer();
  const Rigidbody* rb = b->rb;
  // A frozen axis gets factor 0 and a free one 1; multiplying a velocity by the factors then drops
  // the frozen parts.
  const auto frozen = [rb](RigidbodyConstraints f) {
    return btScalar(HasAll(rb->constraints_, f) ? 0 : 1);
  };
  using RC = RigidbodyConstraints;
  b->linearFactor = btVector3(frozen(RC::FreezePositionX), frozen(RC::FreezePositionY),
                              frozen(RC::FreezePositionZ));
  b->angularFactor = btVector3(frozen(RC::FreezeRotationX), frozen(RC::FreezeRotationY),
                               frozen(RC::FreezeRotationZ));
  if (rb->followsTransform()) {
    // Set before the colliders are built, because GroupFor reads the mode to decide whether a part
    // may join a group.
    b->mode = BodySlot::Mode::Kinematic;
    for (ColliderSlot* c : b->colliders) BuildLone(c, b, false);
    SetMoving(b, false);
    return;
  }
  // Triggers of a dynamic body get objects of their own, marked dynamic; its solid colliders go
  // into the single shape made by BuildRigid.
  for (ColliderSlot* c : b->colliders)
    if (c->collider->isTrigger()) BuildLone(c, b, true);
  b->mode = BuildRigid(b) ? BodySlot::Mode::Dynamic : BodySlot::Mode::Free;
  // A body that becomes free without having been placed goes on from its lastPose, so SeenPlaced
  // accepts the present versions. A placed one must be read from its Transform first.
  if (b->mode == BodySlot::Mode::Free) {
    if (placed)
      b->localVersion = 0;  // read afresh at its first step
    else
      SeenPlaced(b);
  }
  SetMoving(b, true);
}

// Returns false and leaves b->body null if no solid collider has a usable shape; the caller then
// runs the body in Free mode.
bool PhysicsWorld::BuildRigid(BodySlot* b) {
  Transform* tr = b->object->transform();
  const PoseAndScale bodyPose = SplitMatrix(tr->localToWorld());
  b->shapeColliders.clear();
  for (ColliderSlot* c : b->colliders) {
    if (c->collider->isTrigger()) continue;
    const Vec3 scale = c->object == b->object
                           ? bodyPose.scale
                           : SplitMatrix(c->object->transform()->localToWorld()).scale;
    // A hull without points yields no shape and is left out, so shapeColliders can be shorter than
    // the list of solid colliders.
    if (EnsureShape(c, scale)) b->shapeColliders.push_back(c);
  }
  if (b->shapeColliders.empty()) return false;

  btCollisionShape* shape;
  const btTransform toBody = bodyPose.pose.inverse();
  ColliderSlot* first = b->shapeColliders[0];
  b->offObjectChildren = false;
  // A lone part on a child object does not qualify: its own rotation and place need a compound.
  if (b->shapeColliders.size() == 1 && first->object == b->object) {
    // One collider on the body's own object: the body sits at the collider's centre.
    b->offset =
        btTransform(btMatrix3x3::getIdentity(), ToBt(first->collider->center() * bodyPose.scale));
    first->childIndex = 0;
    shape = first->shape.get();
  } else {
    b->offset = btTransform::getIdentity();
    b->compound = std::make_unique<btCompoundShape>(false, int(b->shapeColliders.size()));
    for (size_t i = 0; i < b->shapeColliders.size(); ++i) {
      ColliderSlot* c = b->shapeColliders[i];
      const PoseAndScale cps =
          c->object == b->object ? bodyPose : SplitMatrix(c->object->transform()->localToWorld());
      // Children are placed relative to the body's rigid pose; scale is already in each shape.
      // They go in by shapeColliders order, because contact look-up turns Bullet's child index
      // straight into an entry of that list.
      b->compound->addChildShape(toBody * ColliderPose(cps, *c->collider), c->shape.get());
      c->childIndex = int(i);
      b->offObjectChildren |= c->object != b->object;
    }
    shape = b->compound.get();
  }

  const Rigidbody* rb = b->rb;
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(rb->mass_, inertia);
  // No motion state is given, so FinishMovingBodies reads the pose from the body itself.
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyPose.pose * b->offset;
  b->body = std::make_unique<btRigidBody>(info);
  btRigidBody* body = b->body.get();
  // Without this flag, adding the body to the world would replace its own gravity with the world's
  // zero.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->forceActivationState(DISABLE_DEACTIVATION);  // the ball must never fall asleep
  body->setLinearFactor(b->linearFactor);
  body->setAngularFactor(b->angularFactor);
  body->setLinearVelocity(ToBt(rb->velocity_) * b->linearFactor);
  body->setAngularVelocity(ToBt(rb->angularVelocity_) * b->angularFactor);
  b->rb->velocityChanged_ = false;
  // Sweep only what could skip through something within one step: half its thinnest extent.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = hi - lo;
  const btScalar thin = std::min(extent.x(), std::min(extent.y(), extent.z()));
  // A sphere of radius 0.5 has bounds 1 wide, so sweeps begin above 0.5 of motion in a step and
  // use an inner sphere of radius 0.4.
  b->sweepThreshold = thin * 0.5f;
  body->setCcdSweptSphereRadius(thin * 0.4f);
  ApplySweep(b);
  // The collider stays null, which sends contact look-up to shapeColliders. The user pointer must
  // be set before the body enters the world, as PairFilter rejects an object without one.
  b->info = {b, nullptr, true, b->layer};
  body->setUserPointer(&b->info);
  ApplyGravity(b);
  bt_->world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->version = tr->worldVersion();
  // Computed just as in FinishMovingBodies, rounding included, so a body that did not move
  // compares equal there and its Transform is not written.
  b->lastPose = body->getWorldTransform() * b->offset.inverse();
  b->velocityBefore = rb->velocity_;
  return true;
}

// Only spheres can be resized in place; false tells Teleport to rebuild. The largest axis counts:
// radius 0.5 at scale (1, 2, 1) becomes 1.
bool PhysicsWorld::RescaleSingle(BodySlot* b, const Vec3& scale) {
  ColliderSlot* c = b->shapeColliders[0];
  if (c->collider->kind() == Collider::Kind::Sphere) {
    const float r = static_cast<const SphereCollider*>(c->collider)->radius();
    static_cast<btSphereShape*>(c->shape.get())
        ->setUnscaledRadius(std::max(r * physics_detail::MaxAbs(scale), 1e-6f));
    c->shapeScale = scale;
  } else {
    return false;
  }
  // The centre scales with the object, so the body's place within it shifts; the inertia depends
  // on the new radius and is set again as well.
  b->offset.setOrigin(ToBt(c->collider->center() * scale));
  btVector3 inertia(0, 0, 0);
  c->shape->calculateLocalInertia(b->rb->mass_, inertia);
  b->body->setMassProps(b->rb->mass_, inertia);
  b->body->updateInertiaTensor();
  return true;
}

// Compares each part's present place relative to the body with the one in the compound, so a
// figure moving as a whole is not stale. The tolerance is on squared lengths: 1e-10 stands for a
// distance of 1e-5, enough to absorb rounding.
bool PhysicsWorld::CompoundStale(const BodySlot* b, const PoseAndScale& bodyPose) const {
  const btTransform toBody = bodyPose.pose.inverse();
  for (const ColliderSlot* c : b->shapeColliders) {
    const PoseAndScale cps =
        c->object == b->object ? bodyPose : SplitMatrix(c->object->transform()->localToWorld());
    if (physics_detail::ScaleChanged(cps.scale, c->shapeScale)) return true;
    // A part on the body's own object keeps its place relative to it, so the scale test was
    // enough.
    if (c->object == b->object) continue;
    if (c->object->parent() != c->parentSeen) return true;
    const btTransform local = toBody * ColliderPose(cps, *c->collider);
    const btTransform& was = b->compound->getChildTransform(c->childIndex);
    if ((local.getOrigin() - was.getOrigin()).length2() > 1e-10f) return true;
    for (int row = 0; row < 3; ++row)
      if ((local.getBasis()[row] - was.getBasis()[row]).length2() > 1e-10f) return true;
  }
  return false;
}

// The body goes before the compound it points to. The parts' shapes stay with their slots for the
// next build. Mode and moving_ are not touched, so callers queue the body or retire it; with
// nothing built, this does nothing.
void PhysicsWorld::TearDownRigid(BodySlot* b) {
  if (b->body) {
    bt_->world.removeRigidBody(b->body.get());
    b->body.reset();
  }
  b->compound.reset();
  b->shapeColliders.clear();
}

// Gives a collider its presence in Bullet apart from a rigid body's shape: as a group member if
// GroupFor allows, else as an object of its own. Without a usable shape it gets neither. Callers
// take the old one down first.
void PhysicsWorld::BuildLone(ColliderSlot* c, BodySlot* body, bool dynamic) {
  Transform* tr = c->object->transform();
  const PoseAndScale ps = SplitMatrix(tr->localToWorld());
  if (!EnsureShape(c, ps.scale)) return;
  if (StillGroup* g = GroupFor(c, body, dynamic)) {
    c->info = {body, c, false, c->object->layer()};
    c->version = tr->worldVersion();
    JoinGroup(c, g, ColliderPose(ps, *c->collider));
    return;
  }
  btCollisionObject& o = c->lone.emplace();
  o.setCollisionShape(c->shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found for a trigger, which entry reports need, but the solver does not push
  // anything away from it.
  if (c->collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setWorldTransform(ColliderPose(ps, *c->collider));
  // Bullet looks for contacts only where one side is awake: the trigger of a moving body.
  o.forceActivationState(dynamic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c->info = {body, c, dynamic, c->object->layer()};
  // Set before PlaceLone, since PairFilter turns away objects without it. The info lives in the
  // slot, whose address does not change.
  o.setUserPointer(&c->info);
  c->inWorld = false;
  PlaceLone(c);
  // Read after PlaceLone, which zeroes the version; the object was just built at this pose, so the
  // next sync can skip it.
  c->version = tr->worldVersion();
  c->loneIndex = int(lone_.size());
  lone_.push_back(c);
}

// Handles all three states: a group member, a lone object in or out of the world, and nothing
// built.
void PhysicsWorld::TearDownLone(ColliderSlot* c) {
  if (c->group) return LeaveGroup(c);
  if (!c->lone) return;
  if (c->inWorld) bt_->world.removeCollisionObject(&*c->lone);
  c->inWorld = false;
  c->lone.reset();
  RemoveAt(lone_, c->loneIndex);
}

void PhysicsWorld::PlaceLone(ColliderSlot* c) {
  // No pair can come of a collider whose layer meets nothing: it stays out of the broad phase.
  const bool wanted = !physics_detail::LayerMeetsNothing(c->info.layer);
  // The object stays in lone_ even while out of the world, so that a later change of layer or
  // matrix can bring it back.
  if (wanted == c->inWorld) return;
  c->inWorld = wanted;
  if (!wanted) return bt_->world.removeCollisionObject(&*c->lone);
  bt_->world.addCollisionObject(&*c->lone, btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
  c->version = 0;  // placed afresh by the next sync
}

StillGroup* PhysicsWorld::GroupFor(const ColliderSlot* c, const BodySlot* body, bool dynamic) {
  // Parts that are kinematic bodies of their own, under an object of the game.
  if (dynamic || !body || body->mode != BodySlot::Mode::Kinematic || body->object != c->object)
    return nullptr;
  GameObject* parent = c->object->parent();
  // A part directly under a root object is not grouped and keeps an object of its own.
  if (!parent || !parent->parent()) return nullptr;
  const bool trigger = c->collider->isTrigger();
  const int layer = c->object->layer();
  // The parts of one figure come one after another.
  for (size_t i = groups_.size(); i-- > 0;) {
    StillGroup* g = groups_[i].get();
    // Trigger flag and layer belong to the whole Bullet object, so members must agree on both.
    if (g->parent == parent && g->trigger == trigger && g->layer == layer) return g;
  }
  auto made = std::make_unique<StillGroup>();
  StillGroup* g = made.get();
  g->parent = parent;
  g->parentId = parent->id();
  g->trigger = trigger;
  g->layer = layer;
  const Transform* tr = parent->transform();
  const PoseAndScale ps = SplitMatrix(tr->localToWorld());
  g->version = tr->worldVersion();
  g->pose = ps.pose;
  g->scale = ps.scale;
  g->object.setCollisionShape(&g->shape);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  g->object.setCollisionFlags(flags);
  g->object.setWorldTransform(g->pose);
  g->object.forceActivationState(ISLAND_SLEEPING);
  // Body and collider stay empty: contacts find the member through the group and the child index.
  g->info = {nullptr, nullptr, false, layer, g};
  g->object.setUserPointer(&g->info);
  g->index = int(groups_.size());
  groups_.push_back(std::move(made));
  return g;
}

// members and the compound's children run in parallel: the same index names the same part in both,
// and contact look-up depends on it.
void PhysicsWorld::JoinGroup(ColliderSlot* c, StillGroup* g, const btTransform& pose) {
  // Adding a child can only grow the compound's bounds, so space left by departed members must be
  // trimmed first.
  RefreshGroupBounds(g);
  c->group = g;
  c->groupIndex = int(g->members.size());
  c->localVersion = c->object->transform()->localVersion();
  g->members.push_back(c);
  // Stored relative to the group: with an unrotated group at x = 10, a part at x = 12 becomes a
  // child at x = 2.
  g->shape.addChildShape(g->pose.inverse() * pose, c->shape.get());
  // The group enters the world with its first member, so its bounds are never empty.
  if (g->members.size() == 1)
    bt_->world.addCollisionObject(&g->object, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
  else
    bt_->world.updateSingleAabb(&g->object);
}

void PhysicsWorld::LeaveGroup(ColliderSlot* c) {
  StillGroup* g = c->group;
  const int i = c->groupIndex;
  // Bullet moves the last child into the free place; the members follow suit.
  g->shape.removeChildShapeByIndex(i);
  g->members[i] = g->members.back();
  g->members[i]->groupIndex = i;
  g->members.pop_back();
  c->group = nullptr;
  c->groupIndex = -1;
  // A figure's parts leave together (broken, or the road cleared): one refresh, or none.
  if (!g->members.empty()) {
    // Until the refresh the bounds are too large, never too small, so no contact is missed.
    // JoinGroup or the next Simulate trims them.
    g->boundsStale = true;
    return;
  }
  // An empty group leaves the world before it is destroyed. The last group takes its place in the
  // list and has to learn its new index.
  bt_->world.removeCollisionObject(&g->object);
  const int index = g->index;
  groups_[index] = std::move(groups_.back());
  groups_[index]->index = index;
  groups_.pop_back();
}

void PhysicsWorld::RefreshGroupBounds(StillGroup* g) {
  if (!g->boundsStale) return;
  g->boundsStale = false;
  g->shape.recalculateLocalAabb();
  bt_->world.updateSingleAabb(&g->object);
}

void PhysicsWorld::RefreshGroupBounds() {
  for (auto& g : groups_) RefreshGroupBounds(g.get());
}

// Makes sure the shape fits the scale, keeping the present one if it does. False means there is no
// shape, as for a hull without points, and the caller must leave the collider out.
bool PhysicsWorld::EnsureShape(ColliderSlot* c, const Vec3& scale) {
  if (c->shape && !physics_detail::ScaleChanged(scale, c->shapeScale)) return true;
  const Collider& col = *c->collider;
  switch (col.kind()) {
    case Collider::Kind::Sphere: {
      const float r = static_cast<const SphereCollider&>(col).radius();
      c->shape =
          std::make_shared<btSphereShape>(std::max(r * physics_detail::MaxAbs(scale), 1e-6f));
      break;
    }
    case Collider::Kind::Box: {
      // The absolute value covers mirrored scales, which are negative, and the floor keeps a flat
      // box from having no thickness.
      const Vec3 half = glm::max(
          glm::abs(static_cast<const BoxCollider&>(col).size() * scale) * 0.5f, Vec3(1e-6f));
      auto box = std::make_shared<btBoxShape>(ToBt(half));
      // A box 0.1 thick has a half extent of 0.05, so its margin is 0.025 instead of 0.04.
      box->setMargin(std::min(kBoxMargin, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
      c->shape = std::move(box);
      break;
    }
    case Collider::Kind::ConvexHull:
      c->shape = hulls_.Get(static_cast<const ConvexHullCollider&>(col).points(), scale);
      break;
  }
  c->shapeScale = scale;
  return c->shape != nullptr;
}

// Asking for the state a body already has does nothing. Removal moves the last entry into the gap,
// so it must not happen inside a loop over moving_.
void PhysicsWorld::SetMoving(BodySlot* b, bool moving) {
  if (moving == (b->movingIndex >= 0)) return;
  if (moving) {
    b->movingIndex = int(moving_.size());
    moving_.push_back(b);
    return;
  }
  moving_[b->movingIndex] = moving_.back();
  moving_[b->movingIndex]->movingIndex = b->movingIndex;
  moving_.pop_back();
  b->movingIndex = -1;
}

// A free body has nothing to set here; IntegrateFree adds its gravity itself.
void PhysicsWorld::ApplyGravity(BodySlot* b) {
  if (b->body) b->body->setGravity(b->rb->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Slots
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Retire(ColliderSlot* c) {
  // Contact delivery checks this flag and drops waiting entries that involve the slot.
  c->alive = false;
  --liveColliders_;
  // Contact delivery may still read a slot removed by a handler.
  (delivering_ ? retiredColliders_ : freeColliders_).push_back(c);
}

void PhysicsWorld::Retire(BodySlot* b) {
  b->alive = false;
  --liveBodies_;
  (delivering_ ? retiredBodies_ : freeBodies_).push_back(b);
}

// Makes slots retired during delivery available again. It runs at the start of a step, when no
// entry list refers to them any more.
void PhysicsWorld::Recycle() {
  freeColliders_.insert(freeColliders_.end(), retiredColliders_.begin(), retiredColliders_.end());
  retiredColliders_.clear();
  freeBodies_.insert(freeBodies_.end(), retiredBodies_.begin(), retiredBodies_.end());
  retiredBodies_.clear();
}
