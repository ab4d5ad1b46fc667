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
  map(m_txtBestCaption);
}

void Ox_GameOver::Show(bool canContinue, int scores, float) {
  m_scores = scores;
  Show(true);
  m_continue->SetActive(canContinue);
  m_restart->SetActive(!canContinue);
  m_noThanks->SetActive(false);
  m_txtScores->text = "0";
  auto* runner = m_txtScores->gameObject()->GetComponent<Ox_EffectProc>();
  runner->ClearEffects();  // a count of an earlier opening that was closed early
  runner->AddEffect<Ox_Effect>(m_countUpDelay);  // a wait that holds the count-up back
  runner->AddEffect<FxScore>(0, scores, kCountUpSeconds);
  // The run controller stores this run's score as the best only after the window opens.
  const int earlier = Ox_Stats::Instance().bestScores();
  m_best = std::max(earlier, scores);
  m_newBest = scores > earlier;
  m_txtBest->gameObject()->SetActive(false);
  m_txtBestCaption->gameObject()->SetActive(false);
  m_bestDue = true;
  Invoke("ShowNoThanks", kNoThanksDelay, [this] { ShowNoThanks(); });
}

void Ox_GameOver::Update() {
  // The best follows the count-up's end, not a clock of its own that could run ahead of it.
  if (m_bestDue && !m_txtScores->gameObject()->GetComponent<Ox_EffectProc>()->HasEffects())
    ShowBest();
}

void Ox_GameOver::ShowBest() {
  m_bestDue = false;
  m_txtBest->text = std::to_string(m_best);
  m_txtBestCaption->text = m_newBest ? m_newBestText : m_bestText;
  m_txtBest->gameObject()->SetActive(true);
  m_txtBestCaption->gameObject()->SetActive(true);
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
