/*
 * Grows a ring of parts out of the one child its template carries and later throws that ring
 * apart. SetColors and SetMask build the ring when they find exactly one child, then walls are
 * applied by index into m_parts. A break hands the parts to an object higher up, so they outlive
 * the figure they came from.
 */
#include "road/ox_figure.h"

#include <algorithm>

#include "effects/effects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"
#include "road/ox_figure_part.h"
#include "services/sounds_man.h"

namespace {
constexpr float kPartSpeed = 8;
constexpr float kBrokenFigureLife = 1;
constexpr float kPartLife = 3;
}  // namespace

void Ox_Figure::SetColors(const Color& c1) {
  m_c1 = c1;
  m_c2 = Color::Black();
  if (gameObject()->childCount() == 1) BuildParts(m_c1);
}

void Ox_Figure::SetMask(const std::vector<int>& mask, const Color& c1, const Color& c2) {
  m_c1 = c1;
  m_c2 = c2;
  SetMask(mask);
}

void Ox_Figure::SetMask(const std::vector<int>& mask) {
  if (gameObject()->childCount() == 1) BuildParts(m_c1);
  // Extra entries of a long mask are ignored, and a short mask leaves the remaining parts as
  // bricks.
  for (size_t i = 0; i < mask.size() && i < m_parts.size(); ++i)
    if (mask[i] == 1) m_parts[i]->SetWall(m_c2);
}

void Ox_Figure::BuildParts(const Color& col) {
  GameObject* first = gameObject()->child(0);
  auto* part0 = first->GetComponent<Ox_FigurePart>();
  m_parts.reserve(std::max(m_numParts, 1));
  m_parts.push_back(part0);
  part0->SetColor(col);
  // Copies of the coloured first part share its material: one brick material per figure.
  const Vec3 centre = transform()->position();
  for (int i = 1; i < m_numParts; ++i) {
    GameObject* copy = Instantiate(first, gameObject());
    // With 8 parts the copies are turned by 45, 90 and so on up to 315 degrees from the first one.
    copy->transform()->RotateAround(
        centre, {0, 1, 0}, 360.0f / static_cast<float>(m_numParts) * static_cast<float>(i));
    m_parts.push_back(copy->GetComponent<Ox_FigurePart>());
  }
}

void Ox_Figure::_TriggerEnter(Ox_FigurePart*, const Vec3&) {
  // The figure is marked killed and emptied before the signal goes out, so listeners already see
  // it broken.
  KillMe();
  _Broken().Raise();
  Trace::Record("break", {{"figure", roadIndex}, {"score", Ox_Stats::Instance().scores()}});
}

void Ox_Figure::KillMe() {
  m_killed = true;
  const int killed = Physics::NameToLayer("KILLED");
  GameObject* self = gameObject();
  for (size_t i = 0; i < self->childCount(); ++i) {
    GameObject* part = self->child(i);
    const Vec3 side = part->transform()->position().x < 0 ? Vec3(-1, 0, 0) : Vec3(1, 0, 0);
    if (auto* body = part->GetComponent<Rigidbody>()) {
      body->SetConstraints(RigidbodyConstraints::None);
      // A part at x = -0.5 leaves with (-8, 8, 8), one at x = 0 with (8, 8, 8).
      body->SetVelocity((Vec3(0, 1, 0) + side + Vec3(0, 0, 1)) * kPartSpeed);
      const float a = static_cast<float>(Random::Range(-600, 600));
      const float b = static_cast<float>(Random::Range(-600, 600));
      const float c = static_cast<float>(Random::Range(-600, 600));
      body->SetAngularVelocity({a, b, c});
    }
    if (auto* collider = part->GetComponent<Collider>()) collider->SetEnabled(false);
    part->SetLayer(killed);
    // The brick material is shared by the figure's bricks and goes with the last of them.
    Destroy(part, kPartLife);
  }
  // The parts must leave before the figure is destroyed: they fly for 3 seconds while the figure
  // goes after 1, and would go with it. Each SetParent shortens the child list, so the loop below
  // keeps taking child 0.
  GameObject* flyTo = self->parent() ? self->parent()->parent() : nullptr;
  while (self->childCount() > 0) self->child(0)->SetParent(flyTo, true);
  Destroy(self, kBrokenFigureLife);
}

void Ox_Figure::ScaleEffect() {
  const Vec3 s = transform()->localScale();
  const Vec3 wide(1.2f * s.x, s.y, 1.2f * s.z);
  auto* fx = gameObject()->GetComponent<Ox_EffectProc>();
  // A bump still playing is left to finish; starting another would take the stretched size as the
  // one to return to.
  if (!fx || fx->HasEffects()) return;
  fx->AddEffect(std::make_unique<FxScale>(s, wide, 0.1f, false));
  fx->AddEffect(std::make_unique<FxScale>(wide, s, 0.15f, false));
  SoundsMan::Play("ball_brick", 0);
}
