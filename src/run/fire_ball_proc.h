// The fire meter: quick breaks fill it, time drains it; a full meter gives fire mode until it
// has drained again.
#pragma once

#include "platform/scene.h"

class FireBallProc : public Behaviour<FireBallProc> {
 public:
  int m_killsToStart = 5;      // breaks that count for nothing after the meter empties
  float m_fillSpeed = 0.05f;   // fill per counted break
  float m_unfillSpeed = 0.3f;  // drain per second while accumulating
  float m_fireSpeed = 0.5f;    // drain per second in fire

  int m_numKills = 0;
  float m_fireFill = 0;  // 0..1
  bool m_accFire = false;
  bool m_fire = false;

  void Reset();
  void onKillBrick();
  float GetFill() const { return m_fireFill; }
  bool IsAccFire() const { return m_accFire; }
  bool IsFire() const { return m_fire; }

  void Update() override;
};
