/*
 * The static call attaches or restarts the component and whitens the part's material; Update then
 * fades it until the saved shared material goes back on and the component switches off.
 */
#include "road/hit_flash.h"

#include "platform/time.h"

void HitFlash::Flash(GameObject& part) {
  auto* renderer = part.GetComponent<MeshRenderer>();
  if (!renderer) return;
  HitFlash* flash = part.GetComponent<HitFlash>();
  if (!flash) flash = part.AddComponent<HitFlash>();
  // Saved only when empty, so a hit during a fade keeps the look the first hit saved.
  if (!flash->m_shared) flash->m_shared = renderer->sharedMaterial();
  flash->m_age = 0;
  flash->SetEnabled(true);
  renderer->material().SetColor(Color::White());
}

void HitFlash::Update() {
  auto* renderer = gameObject()->GetComponent<MeshRenderer>();
  if (!renderer || !m_shared) return SetEnabled(false);
  m_age += Time::deltaTime();
  if (m_age >= m_seconds) {
    renderer->SetSharedMaterial(m_shared);
    m_shared.reset();
    return SetEnabled(false);
  }
  // Squaring t holds the white longer: halfway through, 0.5 gives only 0.25 of the way back.
  const float t = m_age / m_seconds;
  renderer->material().SetColor(Lerp(Color::White(), m_shared->color(), t * t));
}
