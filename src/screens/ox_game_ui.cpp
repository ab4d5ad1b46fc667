/*
 * Writes the run's values into the widgets of the in-run display. Level numbers, bar, score and
 * balance change at once in UpdateUI, while the fire ring only gets a target that FixedUpdate
 * eases towards. The widget references must be wired before Start, since they are used without
 * null checks.
 */
#include "screens/ox_game_ui.h"

#include <string>

#include "playerdata/ox_stats.h"
#include "run/fire_ball_proc.h"
#include "screens/number_text.h"
#include "screens/ox_ui_proc.h"

// A reference left out here would keep pointing at the source's widget after cloning.
void Ox_GameUI::RemapRefs(const CloneMap& map) {
  map(m_core);
  map(m_txtNumL);
  map(m_txtNumR);
  map(m_imgBar);
  map(m_txtScore);
  map(m_txtMoney);
  map(m_objWarning);
  map(m_circleBar);
  map(m_imgCircleBar);
}

void Ox_GameUI::Start() {
  UpdateUI(0, Ox_Stats::Instance().scores(), Ox_UIProc::Money());
  // The ring is built active, so this call hides it and empties it.
  ShowFireBar(false, Color::White());
}

// With a target of 0.8 an empty ring goes to 0.4, 0.6, then 0.7.
void Ox_GameUI::FixedUpdate() {
  // The ring closes half of its gap to the meter each physics step.
  m_imgCircleBar->SetFillAmount((m_imgCircleBar->fillAmount() + m_targetCircleAmount) * 0.5f);
}

void Ox_GameUI::UpdateUI(float progress, int scores, float money) {
  const int level = Ox_Stats::Instance().level();
  m_txtNumL->text = std::to_string(level);
  m_txtNumR->text = std::to_string(level + 1);
  m_imgBar->SetFillAmount(progress);
  m_txtScore->text = std::to_string(scores);
  m_txtMoney->text = "$" + GeneralText(money);
}

void Ox_GameUI::SetColor(const Color& c) {
  GameObject* core = m_core.get();
  for (size_t i = 0; i < core->childCount(); ++i)
    if (auto* image = core->child(i)->GetComponent<Image>())
      image->color = {c.r, c.g, c.b, image->color.a};
}

void Ox_GameUI::ShowFireBar(bool show, const Color& color) {
  // Reset only on a change, so a ring that comes up grows from empty and repeated calls leave its
  // fill alone.
  if (m_circleBar->activeSelf() != show) {
    m_circleBar->SetActive(show);
    m_imgCircleBar->SetFillAmount(0);
    m_targetCircleAmount = 0;
  }
  // The passed alpha is ignored; the ring is always drawn at 0.85.
  m_imgCircleBar->color = {color.r, color.g, color.b, 0.85f};
}

void Ox_GameUI::ShowWarningFire(bool show) {
  if (m_objWarning->activeSelf() != show) m_objWarning->SetActive(show);
}

void Ox_GameUI::ShowFireMeter(const FireBallProc& fire) {
  m_targetCircleAmount = fire.m_fireFill;
  // White while the meter builds up, red once fire is on. The warning needs fire as well: a fill
  // of 0.19 shows it, 0.2 does not.
  ShowFireBar(fire.m_fire || fire.m_accFire, fire.m_fire ? Color::Red() : Color::White());
  ShowWarningFire(fire.m_fire && fire.m_fireFill < 0.2f);
}

void Ox_GameUI::SetScoreColor(const Color& color, bool bold) {
  if (!(m_txtScore->color == color)) m_txtScore->color = color;
  const Text::Style style = bold ? Text::Style::Bold : Text::Style::Normal;
  if (m_txtScore->style != style) m_txtScore->style = style;
}
