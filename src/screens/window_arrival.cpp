#include "screens/window_arrival.h"

#include "platform/time.h"

namespace {
constexpr float kOvershoot = 1.7f;  // how far past full size the pop swings
}

void WindowArrival::RemapRefs(const CloneMap& map) {
  map(m_backdrop);
  map(m_panel);
}

void WindowArrival::Awake() {
  if (m_backdrop) m_alpha = m_backdrop->color.a;
}

float WindowArrival::PopCurve(float t) {
  if (t >= 1) return 1;
  if (t <= 0) return 0;
  const float u = t - 1;
  return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
}

void WindowArrival::OnEnable() {
  m_age = 0;
  Apply(0);
}

void WindowArrival::Update() {
  if (m_age >= m_delay + m_seconds) return;
  m_age += Time::unscaledDeltaTime();
  Apply(m_seconds > 0 ? (m_age - m_delay) / m_seconds : 1);
}

void WindowArrival::Apply(float t) {
  t = arriving() ? Clamp01(t) : 0;
  if (m_backdrop) m_backdrop->color.a = m_alpha * t * (2 - t);
  if (m_panel) {
    // A panel of no size is not drawn: it waits unseen.
    const float scale = arriving() ? m_fromScale + (1 - m_fromScale) * PopCurve(t) : 0;
    m_panel->transform()->SetLocalScale(Vec3(scale, scale, 1));
  }
}
