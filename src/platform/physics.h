// Rigid bodies, colliders, contact notifications and collision layers.
//
// [SECTION] Layers and gravity (process-wide settings)
// [SECTION] Collision: what a collision-entry handler is told
// [SECTION] Rigidbody
// [SECTION] Collider and its shapes
//
// How bodies and colliders meet (main thread only):
// - A collider belongs to the nearest enabled Rigidbody on its own object or above it; colliders
//   on child objects of a body's object therefore move with that body as one compound.
//   A collider with no body above it is static: it follows its Transform and is never pushed.
// - A body is kinematic while `isKinematic` is set or every constraint is set (FreezeAll): it
//   follows its Transform, like the parts of a figure turning with their road. Otherwise it is
//   dynamic: the simulation moves it and writes its pose back to the Transform each step.
// - Only enabled colliders and bodies on objects active in the hierarchy take part.
// - Contacts are looked for only where at least one side is a dynamic body: two static or
//   kinematic things never report each other.
// - Layers: a collider meets others by its own object's layer, except that the solid colliders
//   of one dynamic body are pushed as one by the layer of the body's object (their own layers
//   still decide which of them report entries).
// - Contact means overlap: shapes that are merely close do not touch. Hull shapes carry a skin
//   of 0.01 units; spheres and boxes are exact.
// - Each pair of colliders reports its entry once per episode of contact, to the components of
//   both sides (the collider's object, and its body's object if that is another one): a trigger
//   entry if either collider is a trigger, a collision entry otherwise. Nothing is reported
//   while the pair stays in contact. Entries are delivered after the physics step that found
//   them, from the contacts at the start of that step.
// - Changing a Transform moves a body or collider to the new pose at the next step (a
//   teleport). Bodies, colliders and their settings copy with Instantiate; a copy is a new,
//   independent body.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component_copy.h"
#include "platform/scene.h"
#include "platform/types.h"

class Rigidbody;

namespace physics_detail {
// The engine's records of registered components.
struct BodySlot;
struct ColliderSlot;
}  // namespace physics_detail

// ---------------------------------------------------------------------------------------------
// [SECTION] Layers and gravity
// ---------------------------------------------------------------------------------------------

namespace Physics {

constexpr int kLayerCount = 32;

/// Index of the layer with this name, or -1 if no layer has it. Layer 0 is "Default".
int NameToLayer(const std::string& name);
/// The name of `layer`; empty for an unnamed or invalid layer.
std::string LayerToName(int layer);
/// Names a layer (0..31). Names are process-wide settings, usually set once at start-up.
void SetLayerName(int layer, std::string name);
/// Whether colliders on layers `a` and `b` pass through each other without contacts. Symmetric;
/// takes effect at the next physics step. Invalid layers are logged and ignored.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
/// Acceleration of bodies with `useGravity`, in units per second squared; (0, -9.81, 0) at start.
Vec3 gravity();
void SetGravity(Vec3 g);

}  // namespace Physics

// ---------------------------------------------------------------------------------------------
// [SECTION] Collision
// ---------------------------------------------------------------------------------------------

/// One collision entry as the receiving side sees it: everything here is about the OTHER side.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body it belongs to; null for a static collider
  GameObject* gameObject = nullptr;  // the other body's object, or the collider's if static
  Vec3 point{0, 0, 0};               // a world point where the two touched
  Vec3 normal{0, 0, 0};              // unit contact normal pointing from the other side to us
  Vec3 relativeVelocity{0, 0, 0};    // the other side's velocity minus ours, before the step
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Rigidbody
// ---------------------------------------------------------------------------------------------

/// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = (1 << 0) | (1 << 1) | (1 << 2),
  FreezeRotation = (1 << 3) | (1 << 4) | (1 << 5),
  FreezeAll = (1 << 6) - 1,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint8_t(a) | uint8_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint8_t(a) & uint8_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return RigidbodyConstraints(~uint8_t(a) & uint8_t(RigidbodyConstraints::FreezeAll));
}
/// True if every flag of `flags` is set in `c`.
constexpr bool HasAll(RigidbodyConstraints c, RigidbodyConstraints flags) {
  return (c & flags) == flags;
}

/// A simulated body on its object. A dynamic body without any solid collider still flies (with
/// gravity and its velocities) but touches nothing; its trigger colliders still report entries.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  /// World position of the object. Setting it teleports the body at the next step (its
  /// velocities are kept) and drops a MovePosition still waiting for that step.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  /// Moves the body to `p` at the start of the next physics step, whatever it is; a later call
  /// before that step wins. Until then `position()` reads the old place.
  void MovePosition(const Vec3& p);

  /// Linear velocity in units per second; updated after every step for a dynamic body. Kept but
  /// without effect while the body is kinematic; it starts moving with it once it is dynamic.
  /// Components along frozen axes are dropped when the body next moves.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v);
  /// Angular velocity in radians per second about world axes; like `velocity`.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w);

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  /// Mass in kilograms (> 0); a bad value is logged and ignored.
  float mass() const { return mass_; }
  void SetMass(float kg);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();
  /// Kinematic by flag or because every constraint is set: the body follows its Transform.
  bool followsTransform() const {
    return isKinematic_ || constraints_ == RigidbodyConstraints::FreezeAll;
  }

  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool velocityChanged_ = false;
  float mass_ = 1.0f;
  // A copy made by Instantiate starts unregistered: it never shares its source's body.
  NotCopied<physics_detail::BodySlot*> slot_;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Collider
// ---------------------------------------------------------------------------------------------

/// Base of the collider shapes. Disabling it (SetEnabled(false)) or deactivating its object
/// takes it out of the simulation at once: no more contacts, no more cost.
class Collider : public Component {
 public:
  enum class Kind : uint8_t { Sphere, Box, ConvexHull };
  virtual Kind kind() const = 0;

  /// Offset of the shape from the object's origin, in the object's local space (scaled with it).
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  /// A trigger reports entries but never pushes or stops anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  /// The body this collider belongs to: the nearest enabled Rigidbody on its object or above it.
  /// Walks up the hierarchy: a few pointer steps per level.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;
  /// Tells the simulation the shape changed; call from every setter of a shape field.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vec3 center_{0, 0, 0};
  bool isTrigger_ = false;
  NotCopied<physics_detail::ColliderSlot*> slot_;
};

/// A ball; its radius is scaled by the largest axis of the object's world scale.
class SphereCollider : public DerivedBehaviour<SphereCollider, Collider> {
 public:
  Kind kind() const override { return Kind::Sphere; }
  float radius() const { return radius_; }
  /// Radius in local units (> 0); a bad value is logged and ignored.
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

/// An axis-aligned box in the object's local space.
class BoxCollider : public DerivedBehaviour<BoxCollider, Collider> {
 public:
  Kind kind() const override { return Kind::Box; }
  Vec3 size() const { return size_; }
  /// Full edge lengths in local units (each > 0); a bad value is logged and ignored.
  void SetSize(const Vec3& s);

 private:
  Vec3 size_{1, 1, 1};
};

/// The convex hull of a point list in the object's local space, as used by the ring parts.
/// The list is shared, not copied, by Instantiate: all copies of one template share one hull
/// shape in the simulation (one per distinct world scale).
class ConvexHullCollider : public DerivedBehaviour<ConvexHullCollider, Collider> {
 public:
  using Points = std::shared_ptr<const std::vector<Vec3>>;
  Kind kind() const override { return Kind::ConvexHull; }
  const Points& points() const { return points_; }
  /// The hull's points in local units. An empty list is logged and leaves the collider without
  /// a shape: it then touches nothing.
  void SetPoints(std::vector<Vec3> points);
  void SetPoints(Points shared);

 private:
  Points points_;
};
