// The simulation's records of registered bodies and colliders, and what each Bullet object
// carries as its user pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics.h"

class PhysicsWorld;

namespace physics_detail {

struct BodySlot;
struct ColliderSlot;
struct StillGroup;

/// The user pointer of every Bullet object: who it is, for filtering and for contacts.
struct ProxyInfo {
  BodySlot* body = nullptr;          // the body it belongs to (none: a static collider)
  ColliderSlot* collider = nullptr;  // a lone collider's object; null for a body's own object
  bool dynamic = false;              // moved by the simulation: contacts are looked for
  int layer = 0;
  StillGroup* group = nullptr;  // a group's object: its members are the compound's children
};

/// A registered collider.
struct ColliderSlot {
  PhysicsWorld* world = nullptr;
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  uint32_t serial = 0;  // this registration's identity: a new one starts new contact episodes
  bool alive = false;

  BodySlot* body = nullptr;                 // the body it belongs to; null while static
  GameObject* parentSeen = nullptr;         // parent object when the body was looked up
  std::shared_ptr<btCollisionShape> shape;  // null: no usable shape, takes no part
  Vec3 shapeScale{1, 1, 1};                 // world scale the shape was made for

  // A lone collider (static, on a kinematic body, or a trigger of a dynamic body) has its own
  // Bullet object that follows its Transform.
  std::optional<btCollisionObject> lone;
  bool inWorld = false;  // the lone object is in Bullet's world: its layer meets something
  ProxyInfo info;
  uint64_t version = 0;         // Transform::worldVersion() last pushed
  int loneIndex = -1;           // in PhysicsWorld::lone_
  int queueIndex = -1;          // in PhysicsWorld::colliderQueue_
  int childIndex = -1;          // in its body's compound shape, or 0 for a body's single shape
  StillGroup* group = nullptr;  // the group it is a child of, in place of a lone object
  int groupIndex = -1;          // its child index in the group
  uint64_t localVersion = 0;    // Transform::localVersion() when it joined
};

/// The colliders of kinematic bodies that hang still under one parent object, with the same
/// trigger flag and layer, as one Bullet object with a compound shape: a turning parent moves
/// one object, not one per part. Each member stays its own collider for contacts.
struct StillGroup {
  GameObject* parent = nullptr;
  ObjectId parentId;
  bool trigger = false;
  int layer = 0;
  btCompoundShape shape;
  btCollisionObject object;
  ProxyInfo info;
  std::vector<ColliderSlot*> members;  // by child index
  uint64_t version = 0;                // the parent's Transform::worldVersion() last pushed
  btTransform pose = btTransform::getIdentity();
  Vec3 scale{1, 1, 1};       // the parent's world scale the members' shapes were made for
  int index = -1;            // in PhysicsWorld::groups_
  bool boundsStale = false;  // members left since its bounds were last made
};

/// A registered rigid body.
struct BodySlot {
  enum class Mode : uint8_t { Kinematic, Dynamic, Free };

  PhysicsWorld* world = nullptr;
  Rigidbody* rb = nullptr;
  GameObject* object = nullptr;
  bool alive = false;
  Mode mode = Mode::Kinematic;

  std::vector<ColliderSlot*> colliders;             // every collider that belongs to it
  std::vector<ColliderSlot*> shapeColliders;        // the solid ones that make its shape, in order
  std::unique_ptr<btRigidBody> body;                // only in Dynamic mode
  std::unique_ptr<btCompoundShape> compound;        // when its shape has several parts
  btTransform offset = btTransform::getIdentity();  // body frame within the object's frame
  bool offObjectChildren = false;                   // parts of its shape sit on child objects
  ProxyInfo info;
  btVector3 linearFactor{1, 1, 1};
  btVector3 angularFactor{1, 1, 1};
  Vec3 velocityBefore{0, 0, 0};  // velocity at the start of the current step
  float sweepThreshold = 0;      // motion in a step above which a continuous sweep runs

  uint64_t version = 0;
  btTransform lastPose = btTransform::getIdentity();  // object pose last written back
  // A free body leaves its matrix to be made when something needs it, so its own placing is
  // seen in its local version and a moved parent in the parent's world version.
  uint64_t localVersion = 0;
  uint64_t parentVersion = 0;
  const Transform* parentSeen = nullptr;
  int layer = 0;
  int movingIndex = -1;  // in PhysicsWorld::moving_ (Dynamic and Free)
  int queueIndex = -1;   // in PhysicsWorld::bodyQueue_
  bool fresh = false;    // colliders below it may still belong elsewhere
  bool hasMove = false;
  Vec3 moveTarget{0, 0, 0};
};

}  // namespace physics_detail
