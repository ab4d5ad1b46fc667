/*
 * Slides compute each position afresh from a captured start and GetCoeff(), so uneven frames add
 * no drift; the hop instead adds a running velocity to the current position. The start is read in
 * the first Update, not in the constructor, because an effect may wait in the queue while others
 * move the object.
 */
#include "effects/fx_position.h"

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

// glm::mix is exact at both ends: a slide stops on its end position itself.

namespace {
constexpr float kHopTime = 2.0f;
constexpr Vec3 kHopVelocity{0, 0.2f, 0};
constexpr Vec3 kHopPull{0, -0.5f, 0};
}  // namespace

FxMove::FxMove(Vec3 _offset, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), offset(_offset) {}

void FxMove::Update() {
  GameObject* go = GetTargetObj();
  if (!go) return;
  if (first) {
    first = false;
    fromPos = go->transform()->localPosition();
  }
  // The weight is eased, not linear: at half the time it is sin(pi/4), about 0.71, so a slide by
  // 10 already stands at about 7.1.
  go->transform()->SetLocalPosition(fromPos + offset * GetCoeff());
}

FxMoveTo::FxMoveTo(Vec3 pos, bool localPos, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), local(localPos), toPos(pos) {}

void FxMoveTo::Update() {
  GameObject* go = GetTargetObj();
  if (!go) return;
  Transform* t = go->transform();
  if (first) {
    first = false;
    fromPos = local ? t->localPosition() : t->position();
  }
  const Vec3 p = glm::mix(fromPos, toPos, GetCoeff());
  if (local)
    t->SetLocalPosition(p);
  else
    t->SetPosition(p);
}

FxMoveRigidTo::FxMoveRigidTo(Vec3 pos, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), toPos(pos) {}

void FxMoveRigidTo::Update() {
  GameObject* go = GetTargetObj();
  if (!go) return;
  Rigidbody* body = go->GetComponent<Rigidbody>();
  if (first) {
    first = false;
    fromPos = go->transform()->position();
    if (!body) LogWarning("FX", "FxMoveRigidTo: '" + go->name() + "' has no Rigidbody to move");
  }
  if (body) body->MovePosition(glm::mix(fromPos, toPos, GetCoeff()));
}

FxGravity::FxGravity() : FxGravity(kHopVelocity) {}

FxGravity::FxGravity(Vec3 velocity) : Ox_Effect(kHopTime, true), mVelocity(velocity) {}

void FxGravity::Update() {
  GameObject* go = GetTargetObj();
  if (!go || IsEnd()) return;
  // The pull acts before the move: with the default velocity and a frame of 0.02 s, the first step
  // is 0.2 - 0.5 * 0.02 = 0.19.
  mVelocity += kHopPull * Time::deltaTime();
  go->transform()->SetPosition(go->transform()->position() + mVelocity);
}
