// Effects that move their object: slides by an offset or to a place, a slide of a physics body,
// and a short ballistic hop. Slides take their start from where the object is in their first
// update, so slides chained on one object each go on from where the one before left it.
#pragma once

#include "effects/ox_effect.h"
#include "platform/types.h"

/// Slides the local position by `offset` over `fxTime` seconds.
class FxMove : public Ox_Effect {
 public:
  FxMove(Vec3 _offset, float fxTime, bool _next);
  void Update() override;

 private:
  bool first = true;
  Vec3 fromPos{0, 0, 0};
  Vec3 offset;
};

/// Slides to `pos`, a local position if `localPos`, else a world position.
class FxMoveTo : public Ox_Effect {
 public:
  FxMoveTo(Vec3 pos, bool localPos, float fxTime, bool _next);
  void Update() override;

  Vec3 endPos() const { return toPos; }
  /// Zero until the first update captures it.
  Vec3 startPos() const { return fromPos; }

 private:
  bool first = true;
  bool local;
  Vec3 toPos;
  Vec3 fromPos{0, 0, 0};
};

/// Slides the object's Rigidbody to the world position `pos` through the body's physics move,
/// so the body arrives at the physics step after each update; the Transform is never written.
/// An object without a Rigidbody is logged once and stays put.
class FxMoveRigidTo : public Ox_Effect {
 public:
  FxMoveRigidTo(Vec3 pos, float fxTime, bool _next);
  void Update() override;

  Vec3 endPos() const { return toPos; }
  /// Zero until the first update captures it.
  Vec3 startPos() const { return fromPos; }

 private:
  bool first = true;
  Vec3 toPos;
  Vec3 fromPos{0, 0, 0};
};

/// A 2 s hop in world space that plays together with the effect behind it. `velocity` is a
/// displacement per frame; a pull of 0.5 per second squared bends it down. Its last update does
/// nothing.
class FxGravity : public Ox_Effect {
 public:
  /// Lifts by 0.2 a frame at first.
  FxGravity();
  explicit FxGravity(Vec3 velocity);
  void Update() override;

 private:
  Vec3 mVelocity;
};
