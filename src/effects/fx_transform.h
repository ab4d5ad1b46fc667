// Effects on the local scale and rotation of their object: pulses and spins. Angles in degrees.
#pragma once

#include "effects/ox_effect.h"
#include "platform/types.h"

/// Scales from `fromScale` to `toScale` (the caller gives the start: nothing is read back).
class FxScale : public Ox_Effect {
 public:
  FxScale(float fromScale, float toScale, float fxTime, bool _next);
  FxScale(Vec3 fromScale, Vec3 toScale, float fxTime, bool _next);
  void Update() override;

 private:
  Vec3 _from;
  Vec3 _to;
};

/// Turns one Euler angle of the local rotation from `from` to `to`. The other two angles are
/// read back every frame, so what other code does to them meanwhile is kept.
class FxRotateAxis : public Ox_Effect {
 public:
  void Update() override;

 protected:
  FxRotateAxis(int axis, float from, float to, float fxTime, bool _next);

 private:
  int axis_;
  float _from;
  float _to;
};

class FxRotateX : public FxRotateAxis {
 public:
  FxRotateX(float from, float to, float fxTime, bool _next)
      : FxRotateAxis(0, from, to, fxTime, _next) {}
};

class FxRotateY : public FxRotateAxis {
 public:
  FxRotateY(float from, float to, float fxTime, bool _next)
      : FxRotateAxis(1, from, to, fxTime, _next) {}
};

class FxRotateZ : public FxRotateAxis {
 public:
  FxRotateZ(float from, float to, float fxTime, bool _next)
      : FxRotateAxis(2, from, to, fxTime, _next) {}
};

/// Sets all three Euler angles of the local rotation, from `from` to `to`.
class FxRotateXYZ : public Ox_Effect {
 public:
  FxRotateXYZ(Vec3 from, Vec3 to, float fxTime, bool _next);
  void Update() override;

 private:
  Vec3 _from;
  Vec3 _to;
};
