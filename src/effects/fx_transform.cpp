/*
 * Each update writes the scale or the angles anew from fixed ends and GetCoeff(), so nothing
 * accumulates and the object jumps to the start value when an effect begins.
 */
#include "effects/fx_transform.h"

#include "platform/scene.h"

// glm::mix is exact at both ends: a pulse stops on its end scale itself.

FxScale::FxScale(float fromScale, float toScale, float fxTime, bool _next)
    : FxScale(Vec3(fromScale), Vec3(toScale), fxTime, _next) {}

FxScale::FxScale(Vec3 fromScale, Vec3 toScale, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), _from(fromScale), _to(toScale) {}

void FxScale::Update() {
  if (GameObject* go = GetTargetObj())
    go->transform()->SetLocalScale(glm::mix(_from, _to, GetCoeff()));
}

// `axis` indexes a Vec3 without a check, so it must be 0, 1 or 2.
FxRotateAxis::FxRotateAxis(int axis, float from, float to, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), axis_(axis), _from(from), _to(to) {}

void FxRotateAxis::Update() {
  GameObject* go = GetTargetObj();
  if (!go) return;
  Vec3 angles = go->transform()->localEulerAngles();
  // The end is assigned directly because the float sum can round off it. No shortest way is
  // sought: 0 to 360 is a full turn.
  angles[axis_] = IsEnd() ? _to : _from + GetCoeff() * (_to - _from);
  go->transform()->SetLocalEulerAngles(angles);
}

FxRotateXYZ::FxRotateXYZ(Vec3 from, Vec3 to, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), _from(from), _to(to) {}

void FxRotateXYZ::Update() {
  GameObject* go = GetTargetObj();
  if (!go) return;
  go->transform()->SetLocalEulerAngles(IsEnd() ? _to : _from + (_to - _from) * GetCoeff());
}
