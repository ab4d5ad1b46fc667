/*
 * Compares the ball's fire state with the last one seen and, only when it changes, switches the
 * glow and the core's colour; the pulse runs while fire lasts. Tint(true) stores the colour that
 * Tint(false) puts back, so the two calls must alternate, which m_on ensures.
 */
#include "run/fire_look.h"

#include <cmath>

#include "platform/mathf.h"
#include "platform/time.h"
#include "run/ox_ball.h"
#include "run/ox_ball_skin.h"

namespace {
constexpr float kPulsePerSecond = 9;
constexpr float kGlowAlpha = 0.45f;
}  // namespace

void FireLook::RemapRefs(const CloneMap& map) {
  map(m_ball);
  map(m_glow);
}

void FireLook::Update() {
  if (!m_ball) return;
  const bool fire = m_ball->IsFireMode() && !m_ball->IsKilled();
  if (fire != m_on) {
    m_on = fire;
    m_age = 0;
    if (m_glow) m_glow->gameObject()->SetActive(fire);
    Tint(fire);
  }
  if (!m_on || !m_glow) return;
  m_age += Time::deltaTime();
  // pulse stays between 0 and 1, so the glow's scale moves between 1 and 1.15.
  const float pulse = 0.5f + 0.5f * Mathf::Sin(m_age * kPulsePerSecond);
  const float s = 1 + 0.15f * pulse;
  m_glow->transform()->SetLocalScale(Vec3(s));
  Color c = m_tint;
  c.a = kGlowAlpha * (0.7f + 0.3f * pulse);
  m_glow->material().SetColor(c);
}

void FireLook::Tint(bool on) {
  Ox_BallSkin* skin = m_ball->m_skin.get();
  if (!skin || !skin->m_objCore) return;
  auto* core = skin->m_objCore->GetComponent<MeshRenderer>();
  if (!core) return;
  if (on) {
    m_coreColor = core->material().color();
    Color tinted = Lerp(m_coreColor, m_tint, m_tintShare);
    tinted.a = m_coreColor.a;
    core->material().SetColor(tinted);
  } else {
    core->material().SetColor(m_coreColor);
  }
}
