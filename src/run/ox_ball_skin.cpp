/*
 * Paints the core and the trail, tumbles the core at landings and swaps it for debris at death.
 * The painting methods write m_color, which Kill then uses for the debris and GetColor reports.
 * Kill and Reset go in pairs: Kill hides the core and remembers one set of debris, and Reset shows
 * the core and destroys that set, so a second Kill in between would lose track of the first
 * debris.
 */
#include "run/ox_ball_skin.h"

#include "effects/effects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"

namespace {
constexpr float kSkinAlpha = 0.8f;
}

void Ox_BallSkin::RemapRefs(const CloneMap& map) {
  map(m_prefParts);
  map(m_objCore);
  map(m_trail);
  map(m_objParts);
}

void Ox_BallSkin::PaintCore(const Color& color) {
  if (auto* r = m_objCore->GetComponent<MeshRenderer>()) r->material().SetColor(color);
  m_color = color;
}

void Ox_BallSkin::Paint(const Color& color) {
  // Forces the colour onto the core even for a custom skin, which SetColor would leave alone; the
  // SetColor call is still needed to carry it to the trail.
  PaintCore(color);
  SetColor(color);
}

void Ox_BallSkin::SetColor(const Color& color) {
  if (!m_hasCustomColor) PaintCore(color);
  // Comes after PaintCore, so the core's material keeps the alpha it was given while the trail and
  // GetColor use 0.8.
  m_color.a = kSkinAlpha;
  if (auto* trail = gameObject()->GetComponentInChildren<TrailRenderer>(true))
    trail->startColor = m_color;
}

void Ox_BallSkin::Reset() {
  m_objCore->SetActive(true);
  if (m_objParts) Destroy(m_objParts.get());
  m_objParts = nullptr;
  // For a custom skin this leaves the core as it is and only refreshes the trail and the alpha.
  if (m_hasCustomColor) SetColor(m_color);
}

void Ox_BallSkin::Kill() {
  m_objCore->SetActive(false);
  GameObject* parts = Instantiate(m_prefParts.get(), gameObject());
  parts->transform()->SetLocalPosition(Vec3(0));
  m_objParts = parts;
  const bool onePiece = parts->childCount() == 1;
  for (size_t i = 0; i < parts->childCount(); ++i) {
    GameObject* piece = parts->child(i);
    if (!m_hasCustomColor)
      if (auto* r = piece->GetComponent<MeshRenderer>()) r->material().SetColor(m_color);
    auto* body = piece->GetComponent<Rigidbody>();
    // Four random values are drawn for every piece, with or without a body, so the number of draws
    // depends only on the piece count.
    const float r1 = Random::Range(0.2f, 0.6f);
    const float r2 = Random::Range(-0.6f, 0.6f);
    if (body) body->SetVelocity(Vec3(0, 1, 0) * r1 + Vec3(1, 0, 0) * r2 + Vec3(0, 0, -1));
    // One piece tumbles fast; many pieces drift. The lower bound -4.5 is part of the feel.
    const float a1 = onePiece ? Random::Range(-88.0f, 88.0f) : Random::Range(-4.5f, 4.6f);
    const float a2 = onePiece ? Random::Range(-88.0f, 88.0f) : Random::Range(-4.6f, 4.6f);
    if (body) body->SetAngularVelocity(Vec3(0, 1, 0) * a1 + Vec3(1, 0, 0) * a2 + Vec3(0, 0, -1));
  }
}

void Ox_BallSkin::onJump() {
  // Each tumble starts from the core's present angles and moves x and z by up to 99 degrees either
  // way; y stays.
  const Vec3 e = m_objCore->transform()->localEulerAngles();
  const float d1 = Random::Range(-99.0f, 99.0f);
  const float d2 = Random::Range(-99.0f, 99.0f);
  if (auto* fx = m_objCore->GetComponent<Ox_EffectProc>())
    fx->AddEffect(std::make_unique<FxRotateXYZ>(e, Vec3(e.x + d1, e.y, e.z + d2), 0.33f, true));
}

const GameObject* Ox_BallSkinMan::GetSkinInd(int ind) const {
  // A stored skin number is outside input: never index with a negative one.
  if (ind < 0 || ind >= static_cast<int>(m_listBalls.size())) return nullptr;
  return m_listBalls[ind].get();
}
