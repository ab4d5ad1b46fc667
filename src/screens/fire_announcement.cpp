/*
 * Watches the fire state and plays one timed announcement each time it switches on. m_age doubles
 * as the state: negative means idle, otherwise it is the seconds played.
 */
#include "screens/fire_announcement.h"

#include "platform/time.h"
#include "run/fire_ball_proc.h"
#include "screens/window_arrival.h"

void FireAnnouncement::RemapRefs(const CloneMap& map) {
  map(m_fire);
  map(m_text);
}

void FireAnnouncement::Awake() {
  // Read before any fade writes to the colour, so later fades scale the original alpha.
  if (m_text) m_alpha = m_text->color.a;
}

void FireAnnouncement::Update() {
  if (!m_fire || !m_text) return;
  const bool on = m_fire->IsFire();
  if (on && !m_wasOn) m_age = 0;
  m_wasOn = on;
  GameObject* obj = m_text->gameObject();
  // Fire ending early cuts the word off at once.
  if (m_age < 0 || !on) {
    m_age = -1;
    if (obj->activeSelf()) obj->SetActive(false);
    return;
  }
  m_age += Time::deltaTime();
  // m_wasOn stays true while fire lasts, so the word does not restart until fire has gone off and
  // on again.
  if (m_age >= m_seconds) {
    m_age = -1;
    obj->SetActive(false);
    return;
  }
  if (!obj->activeSelf()) obj->SetActive(true);
  // Pops in over the first quarter, holds, fades over the last third.
  const float t = m_age / m_seconds;
  // With 1.4 s in total the pop ends at 0.35 s and the fade starts at about 0.93 s.
  const float scale = 0.5f + 0.5f * WindowArrival::PopCurve(Clamp01(t * 4));
  obj->transform()->SetLocalScale(Vec3(scale, scale, 1));
  m_text->color.a = m_alpha * Clamp01((1 - t) * 3);
}
