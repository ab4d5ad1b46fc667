#include "run/run_moments.h"

#include <cmath>

#include "platform/mathf.h"
#include "platform/time.h"
#include "road/ox_skin.h"

namespace {
// Two unrelated frequencies (per second) make the shake look random without drawing from the
// game's generator, which the road's build depends on.
constexpr float kShakeX = 53, kShakeY = 71;
constexpr float kConfettiRise = 0.4f;  // above the ball, so the pieces fly up past it
}  // namespace

void RunMoments::RemapRefs(const CloneMap& map) {
  map(m_eye);
  map(m_burst);
  map(m_confetti);
}

void RunMoments::Awake() {
  if (m_eye) m_eyeHome = m_eye->transform()->localPosition();
}

void RunMoments::Update() {
  if (m_burstDue) {
    m_hitStopLeft -= Time::deltaTime();
    if (m_hitStopLeft > 0) return;
    m_burstDue = false;
    m_shakeLeft = m_shakeSeconds;
    Spray(m_burst.get(), m_burstPos, m_burstColor);
  }
  Shake();
}

void RunMoments::Shake() {
  if (m_shakeLeft <= 0 || !m_eye) return;
  m_shakeLeft = std::max(m_shakeLeft - Time::deltaTime(), 0.0f);
  const float fade = m_shakeSeconds > 0 ? m_shakeLeft / m_shakeSeconds : 0;
  const float t = Time::time();
  const Vec3 offset(Mathf::Sin(t * kShakeX), Mathf::Sin(t * kShakeY + 1), 0);
  m_eye->transform()->SetLocalPosition(m_eyeHome + offset * (m_shakeAmplitude * fade * fade));
}

void RunMoments::Crash(const Vec3& ballPos, const Color& ballColor) {
  // The burst and the shake start after the hit-stop, in the frame it ends.
  m_burstDue = true;
  m_hitStopLeft = m_hitStopSeconds;
  m_burstPos = ballPos;
  m_burstColor = ballColor;
}

void RunMoments::Finish(const Vec3& ballPos, const Ox_Skin& skin) {
  const Vec3 at = ballPos + Vec3(0, kConfettiRise, 0);
  for (const Color& c : {skin.colObj1, skin.colObj2, skin.colBall}) Spray(m_confetti.get(), at, c);
}

void RunMoments::Calm() {
  m_burstDue = false;
  if (m_shakeLeft <= 0) return;
  m_shakeLeft = 0;
  if (m_eye) m_eye->transform()->SetLocalPosition(m_eyeHome);
}

void RunMoments::Spray(const GameObject* templ, const Vec3& pos, const Color& color) {
  if (!templ) return;
  GameObject* obj = Instantiate(templ, nullptr);
  obj->transform()->SetPosition(pos);
  if (auto* ps = obj->GetComponent<ParticleSystem>()) {
    ps->settings.startColor = color;
    ps->Play();
  }
}
