/*
 * Breaks raise a 0..1 fill that Update drains every frame; a full meter turns accumulation into
 * fire, and an empty one ends either state and restarts the break count.
 */
#include "run/fire_ball_proc.h"

#include "platform/time.h"

void FireBallProc::Reset() {
  m_accFire = false;
  m_fire = false;
  m_numKills = 0;
  m_fireFill = 0;
}

void FireBallProc::onKillBrick() {
  ++m_numKills;
  // The break that starts accumulating is counted twice on purpose: it opens at 2 x fill.
  if (m_numKills > m_killsToStart && !m_accFire && !m_fire) {
    m_accFire = true;
    m_fireFill += m_fillSpeed;
  }
  if (!m_accFire) return;
  // Not reached in fire, because m_accFire is off then: breaks cannot prolong it, and a full meter
  // lasts 1 / 0.5 = 2 s.
  m_fireFill += m_fillSpeed;
  if (m_fireFill >= 1) {
    m_accFire = false;
    m_fire = true;
  }
  m_fireFill = Clamp01(m_fireFill);
}

void FireBallProc::Update() {
  if (m_fireFill <= 0) return;
  m_fireFill -= Time::deltaTime() * (m_fire ? m_fireSpeed : m_unfillSpeed);
  if (m_fireFill <= 0) {
    m_numKills = 0;
    m_accFire = false;
    m_fire = false;
  }
  m_fireFill = Clamp01(m_fireFill);
}
