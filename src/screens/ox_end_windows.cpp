#include "screens/ox_end_windows.h"

#include <algorithm>

#include "effects/effects.h"
#include "playerdata/ox_stats.h"
#include "screens/number_text.h"

namespace {
constexpr float kCountUpSeconds = 0.4f;
constexpr float kNoThanksDelay = 1.4f;
}  // namespace

void Ox_GameOver::RemapRefs(const CloneMap& map) {
  map(m_restart);
  map(m_continue);
  map(m_noThanks);
  map(m_txtScores);
  map(m_txtBest);
}

void Ox_GameOver::Show(bool canContinue, int scores, float) {
  m_scores = scores;
  Show(true);
  m_continue->SetActive(canContinue);
  m_restart->SetActive(!canContinue);
  m_noThanks->SetActive(false);
  m_txtScores->gameObject()->GetComponent<Ox_EffectProc>()->AddEffect<FxScore>(0, scores,
                                                                               kCountUpSeconds);
  // The run controller stores this run's score as the best only after the window opens: a run
  // that beats the best is shown as the new best at once.
  m_txtBest->text = std::to_string(std::max(Ox_Stats::Instance().bestScores(), scores));
  Invoke("ShowNoThanks", kNoThanksDelay, [this] { ShowNoThanks(); });
}

void Ox_GameOver::ShowNoThanks() {
  // A decline without an offer would only be a second restart button.
  if (m_continue->activeSelf()) m_noThanks->SetActive(true);
}

void Ox_GameWin::RemapRefs(const CloneMap& map) {
  map(m_txtComplete);
  map(m_money);
}

void Ox_GameWin::Show(int level, float money) {
  m_level = level;
  Show(true);
  m_txtComplete->text = FillIn(m_completeText, std::to_string(level));
  m_money->text = FillIn(m_moneyText, GeneralText(money));
}
