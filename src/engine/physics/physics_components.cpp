// The component side of platform/physics.h: settings kept on the component, registration with
// the current engine's world while enabled and active.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace {

// Templates are never simulated; their copies register when they come alive.
bool Simulated(const Component& c) {
  return c.gameObject() && !c.gameObject()->isTemplate();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rigidbody
// ---------------------------------------------------------------------------------------------

Vec3 Rigidbody::position() const {
  return transform()->position();
}

void Rigidbody::SetPosition(const Vec3& p) {
  // The newest placement wins: a move queued before this must not undo it at the next step.
  if (physics_detail::BodySlot* slot = slot_.value) slot->world->CancelMove(slot);
  transform()->SetPosition(p);
}

// A simulated body moves when the world takes up the queued move, so position() need not show the
// new place right after this call.
void Rigidbody::MovePosition(const Vec3& p) {
  if (physics_detail::BodySlot* slot = slot_.value)
    slot->world->QueueMove(slot, p);
  else
    transform()->SetPosition(p);  // not simulated: nothing to wait for
}

// Unlike the settings below, a velocity is not announced to the world; it waits on the component
// with velocityChanged_ set.
void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  velocityChanged_ = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  if (c == constraints_) return;
  constraints_ = c;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  SettingsChanged();
}

void Rigidbody::SetMass(float kg) {
  // The negated comparison is true for NaN as well as for zero and negative values; isfinite adds
  // infinity.
  if (!(kg > 0) || !std::isfinite(kg)) {
    LogWarning("PHYSICS",
               "SetMass: mass must be positive and finite, kept " + std::to_string(mass_));
    return;
  }
  mass_ = kg;
  SettingsChanged();
}

// Without a slot no world is simulating the body, and the new setting simply stays on the
// component.
void Rigidbody::SettingsChanged() {
  if (physics_detail::BodySlot* slot = slot_.value) slot->world->BodyChanged(slot);
}

void Rigidbody::OnEnable() {
  // A set slot means the component is registered, so enabling it twice adds one body only. With no
  // current world the slot stays null and the setters just store their values.
  if (slot_.value || !Simulated(*this)) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) slot_.value = world->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (physics_detail::BodySlot* slot = slot_.value) {
    // The slot is cleared before the removal, so anything that reaches this component meanwhile
    // sees it as unregistered. It also makes a second call harmless, which OnDestroy and the
    // destructor rely on.
    slot_.value = nullptr;
    slot->world->RemoveBody(slot);
  }
}

void Rigidbody::OnDestroy() {
  OnDisable();
}

// Covers a component that dies while still registered, whose slot would otherwise keep a pointer
// to freed memory.
Rigidbody::~Rigidbody() {
  Rigidbody::OnDisable();
}

// ---------------------------------------------------------------------------------------------
// Collider
// ---------------------------------------------------------------------------------------------

void Collider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  // False, where ShapeChanged passes true: the centre moves but the geometry stays the same.
  if (physics_detail::ColliderSlot* slot = slot_.value) slot->world->ColliderChanged(slot, false);
}

void Collider::SetTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (physics_detail::ColliderSlot* slot = slot_.value) slot->world->ColliderChanged(slot, false);
}

void Collider::ShapeChanged() {
  if (physics_detail::ColliderSlot* slot = slot_.value) slot->world->ColliderChanged(slot, true);
}

// Starts at the collider's own object and climbs through the parents, so the nearest enabled body
// wins. A disabled one is passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = comp->As<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (slot_.value || !Simulated(*this)) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) slot_.value = world->AddCollider(this);
}

// Same order as in Rigidbody::OnDisable: forget the slot first, then leave the world.
void Collider::OnDisable() {
  if (physics_detail::ColliderSlot* slot = slot_.value) {
    slot_.value = nullptr;
    slot->world->RemoveCollider(slot);
  }
}

void Collider::OnDestroy() {
  OnDisable();
}

// The derived collider is already destroyed at this point, so a removal started here cannot reach
// its overrides.
Collider::~Collider() {
  Collider::OnDisable();
}

void SphereCollider::SetRadius(float r) {
  if (!(r > 0) || !std::isfinite(r)) {
    LogWarning("PHYSICS",
               "SphereCollider: radius must be positive, kept " + std::to_string(radius_));
    return;
  }
  radius_ = r;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& s) {
  // NaN fails the comparisons, and one infinite edge makes the sum infinite, so a single isfinite
  // covers all three. Edges so large that their sum overflows are refused too.
  if (!(s.x > 0 && s.y > 0 && s.z > 0) || !std::isfinite(s.x + s.y + s.z)) {
    LogWarning("PHYSICS", "BoxCollider: every edge must be positive; size kept");
    return;
  }
  size_ = s;
  ShapeChanged();
}

// Makes a new shared list on each call. HullShapes goes by the address of the list, not its
// contents, so colliders meant to share a hull must be given the same Points through the other
// overload.
void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  SetPoints(std::make_shared<const std::vector<Vec3>>(std::move(points)));
}

void ConvexHullCollider::SetPoints(Points shared) {
  // An empty list is warned about but still stored, unlike a bad radius or size, which leaves the
  // old value; HullShapes::Get returns null for it.
  if (!shared || shared->empty())
    LogWarning("PHYSICS", "ConvexHullCollider: no points; it touches nothing");
  points_ = std::move(shared);
  ShapeChanged();
}
