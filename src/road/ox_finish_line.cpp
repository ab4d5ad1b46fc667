/*
 * Handles the two ways the ball meets the finish. The collision path completes the level and uses
 * m_prefParts as a one-time latch: the arrival object is made from it and the reference is
 * cleared, so a later landing returns early. The trigger path switches fire mode off and passes an
 * ink object on to BornInqs.
 */
#include "road/ox_finish_line.h"

#include "effects/effects.h"
#include "road/ink_marks.h"
#include "road/ox_figure_part.h"
#include "road/road_ball.h"
#include "services/sounds_man.h"

void Ox_FinishLine::RemapRefs(const CloneMap& map) {
  map(m_prefParts);
  map(m_coreObj);
  map(m_topObj);
}

void Ox_FinishLine::SetColor(const Color& col) {
  if (m_topObj) m_topObj->material().SetColor(col);
}

void Ox_FinishLine::OnCollisionEnter(const Collision& collision) {
  GameObject* ballObj = collision.gameObject;
  auto* mover = ballObj ? ballObj->GetComponent<RoadBallMover>() : nullptr;
  if (!mover || !m_prefParts) return;
  // The press is ended before the signal is raised, so listeners find the ball already released.
  mover->MoveUp(false);
  _Reached().Raise();
  GameObject* arrival = Instantiate(m_prefParts.get(), gameObject());
  arrival->SetActive(true);
  arrival->transform()->SetLocalPosition(Vec3(0));
  m_prefParts = nullptr;
  ScaleEffect();
  BornInqs(ballObj->GetComponentInChildren<Inq>(), ballObj->GetComponent<RoadBall>(), true);
}

void Ox_FinishLine::OnTriggerEnter(Collider& other) {
  GameObject* obj = other.gameObject();
  auto* ball = obj->GetComponent<RoadBall>();
  if (ball && ball->IsFireMode()) ball->SetFireMode(false);
  if (auto* inq = obj->GetComponent<Inq>())
    BornInqs(inq, obj->GetComponentInParent<RoadBall>(), false);
}

void Ox_FinishLine::BornInqs(Inq* inq, RoadBall* ball, bool force) {
  if (!inq || !ball || !ball->gameObject()->GetComponent<RoadBallMover>()) return;
  Ox_FigurePart::BornInq(inq->gameObject(), transform(), nullptr, ball, {1.5707964f, 0, 0}, force);
}

void Ox_FinishLine::ScaleEffect() {
  if (!m_coreObj) return;
  auto* fx = m_coreObj->GetComponent<Ox_EffectProc>();
  if (!fx || fx->HasEffects()) return;
  // Read only when no effect is running, so s is the resting size.
  const Vec3 s = m_coreObj->transform()->localScale();
  const auto at = [&](float f) { return Vec3(f * s.x, s.y, f * s.z); };
  // Each effect starts at the factor where the previous one ends: 1, 1.2, 0.92, 1.05 and back to
  // 1, so the size never jumps between them.
  fx->AddEffect(std::make_unique<FxScale>(s, at(1.2f), 0.2f, false));
  fx->AddEffect(std::make_unique<FxScale>(at(1.2f), at(0.92f), 0.15f, false));
  fx->AddEffect(std::make_unique<FxScale>(at(0.92f), at(1.05f), 0.1f, false));
  fx->AddEffect(std::make_unique<FxScale>(at(1.05f), s, 0.06f, false));
  SoundsMan::Play("ball_brick", 0);
}
