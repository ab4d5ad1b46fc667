// The simulation behind platform/physics.h: owns the Bullet world and the records of every
// registered body and collider, keeps Bullet in step with the scene, steps it, writes the moved
// bodies back and reports contact entries. Main thread only.
//
// Each step (Simulate):
//   1. queued MovePosition targets are applied to the Transforms;
//   2. bodies and colliders whose set-up changed are rebuilt (registration, trigger flag,
//      shape, constraints, kinematic flag, a collider moved under another body...);
//   3. colliders that follow their Transform (static, on kinematic bodies, triggers of
//      dynamic bodies) are moved in Bullet where Transform::worldVersion() changed;
//   4. dynamic bodies whose Transform was changed by the game are teleported, velocities the
//      game set are pushed;
//   5. Bullet steps once by exactly dt; bodies without solid colliders fly on their own;
//   6. moved bodies are written back to their Transforms;
//   7. contact entries are found and delivered (ContactTracker).
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/hull_shapes.h"
#include "engine/physics/physics_slots.h"

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine, or null when there is none.
  static PhysicsWorld* Current();

  /// One physics step of `dt` seconds (> 0), run by the engine after every FixedUpdate. Contact
  /// handlers run inside it. Cost grows with the moving Transforms and the touching pairs, not
  /// with the colliders that stand still.
  void Simulate(float dt);

  // Registration, called by the components from their enable and disable hooks. A slot stays
  // valid until Remove*; the component keeps it in its SlotLink.
  physics_detail::ColliderSlot* AddCollider(Collider* collider);
  void RemoveCollider(physics_detail::ColliderSlot* slot);
  /// The collider's trigger flag or centre changed; `shape` also when its shape fields did.
  void ColliderChanged(physics_detail::ColliderSlot* slot, bool shape);
  physics_detail::BodySlot* AddBody(Rigidbody* rb);
  void RemoveBody(physics_detail::BodySlot* slot);
  /// Mass, gravity, constraints or the kinematic flag changed.
  void BodyChanged(physics_detail::BodySlot* slot);
  void QueueMove(physics_detail::BodySlot* slot, const Vec3& target);
  /// Drops a queued move: the body's position was set directly since.
  void CancelMove(physics_detail::BodySlot* slot);

  /// Counts for tests and benchmarks.
  struct Stats {
    size_t colliders = 0;      // registered
    size_t bodies = 0;         // registered
    size_t bulletObjects = 0;  // in the Bullet world
    size_t hullShapes = 0;     // distinct hull shapes alive
    size_t touchingPairs = 0;  // pairs of colliders touching after the last step
  };
  Stats stats() const;

 private:
  using ColliderSlot = physics_detail::ColliderSlot;
  using BodySlot = physics_detail::BodySlot;

  void ApplySettings();
  void ApplyMoves();
  void ProcessQueues();
  void SyncLoneColliders();
  void PrepareMovingBodies();
  void FinishMovingBodies(float dt);

  void QueueCollider(ColliderSlot* c);
  void QueueBody(BodySlot* b);
  BodySlot* FindBody(const GameObject* object) const;
  void ClaimColliders(BodySlot* b);
  void Detach(ColliderSlot* c);
  void RebuildBody(BodySlot* b);
  void TearDownRigid(BodySlot* b);
  bool BuildRigid(BodySlot* b);
  void BuildLone(ColliderSlot* c, BodySlot* body, bool dynamic);
  void TearDownLone(ColliderSlot* c);
  /// Puts the lone object into Bullet's world, or takes it out while its layer meets nothing.
  void PlaceLone(ColliderSlot* c);
  /// The group for a still collider of a kinematic body, or null when it stands alone.
  physics_detail::StillGroup* GroupFor(const ColliderSlot* c, const BodySlot* body, bool dynamic);
  void JoinGroup(ColliderSlot* c, physics_detail::StillGroup* g, const btTransform& pose);
  void LeaveGroup(ColliderSlot* c);
  /// Bounds of groups that members left: made once, before anything looks at them again.
  void RefreshGroupBounds(physics_detail::StillGroup* g);
  void RefreshGroupBounds();
  void SyncGroups();
  bool EnsureShape(ColliderSlot* c, const Vec3& scale);
  bool RescaleSingle(BodySlot* b, const Vec3& scale);
  bool CompoundStale(const BodySlot* b, const physics_detail::PoseAndScale& bodyPose) const;
  void SetMoving(BodySlot* b, bool moving);
  /// False when its shape no longer fits and it was queued for a rebuild.
  bool Teleport(BodySlot* b);
  void IntegrateFree(BodySlot* b, float dt);
  void WritePose(BodySlot* b, const btTransform& pose);
  /// Whether the game placed the body (or moved what it hangs from) since it was last seen.
  static bool PlacedByGame(const BodySlot* b);
  static void SeenPlaced(BodySlot* b);
  void ApplyGravity(BodySlot* b);
  /// Continuous sweeps only for bodies whose layer can meet something.
  void ApplySweep(BodySlot* b);
  void Retire(ColliderSlot* c);
  void Retire(BodySlot* b);
  void Recycle();

  // Destroyed last: shapes handed out must go first.
  physics_detail::HullShapes hulls_;
  struct Bullet;
  std::unique_ptr<Bullet> bt_;
  physics_detail::ContactTracker contacts_;

  std::vector<std::unique_ptr<ColliderSlot>> colliderSlots_;
  std::vector<std::unique_ptr<BodySlot>> bodySlots_;
  std::vector<ColliderSlot*> freeColliders_, retiredColliders_;
  std::vector<BodySlot*> freeBodies_, retiredBodies_;
  std::vector<ColliderSlot*> lone_;
  std::vector<std::unique_ptr<physics_detail::StillGroup>> groups_;
  std::vector<BodySlot*> moving_;
  std::vector<ColliderSlot*> colliderQueue_;
  std::vector<BodySlot*> bodyQueue_;
  std::vector<BodySlot*> moves_;
  std::vector<const GameObject*> walk_;
  size_t liveColliders_ = 0, liveBodies_ = 0;
  uint32_t nextSerial_ = 0;
  uint64_t gravityVersion_ = 0, layerMatrixVersion_ = 0;
  Vec3 gravity_{0, 0, 0};
  bool delivering_ = false;  // slots removed meanwhile stay readable until the next step
};
