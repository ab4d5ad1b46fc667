/*
 * Awake draws the life and schedules the object's end, Build sets the colour, and Update lowers
 * the alpha linearly to zero.
 */
#include "road/ink_marks.h"

#include "platform/random.h"
#include "platform/time.h"

void InqDot::Awake() {
  m_lifeTime = Random::Range(15.0f, 25.0f);
  mr = gameObject()->GetComponent<MeshRenderer>();
  // The extra 0.1 lets the fade reach full transparency before the object goes.
  Destroy(gameObject(), m_lifeTime + 0.1f);
}

void InqDot::Build(const Color& c) {
  // Looked up here too, in case Build runs before Awake.
  if (!mr) mr = gameObject()->GetComponent<MeshRenderer>();
  if (mr) mr->material().SetColor("_Color", c);
  m_color = c;
  m_decal = gameObject()->GetComponent<DecalProjector>();
  if (m_decal) m_decal->RebuildNow();
}

void InqDot::Update() {
  m_time += Time::deltaTime();
  const float f = Clamp01(m_time / m_lifeTime);
  if (mr) mr->material().SetColor("_Color", {m_color.r, m_color.g, m_color.b, 1 - f});
}
