// The ball on fire: its core takes the fire's tint and a pulsing glow surrounds it, for as long
// as fire mode lasts. Looks only: the ball's own colour, which ink marks and the shop read,
// stays as it is.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class Ox_Ball;

class FireLook : public Behaviour<FireLook> {
 public:
  Ref<Ox_Ball> m_ball;
  Ref<MeshRenderer> m_glow;  // a soft sphere around the visible ball, hidden out of fire
  Color m_tint{1.0f, 0.42f, 0.1f, 1};
  float m_tintShare = 0.6f;  // how far the core moves from its colour to the tint

  void RemapRefs(const CloneMap& map) override;
  void Update() override;

 private:
  void Tint(bool on);

  bool m_on = false;
  float m_age = 0;
  Color m_coreColor;  // the core's look before the fire
};
