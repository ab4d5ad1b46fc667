#include "screens/ox_rate_us.h"

#include "analytics/ox_metrica.h"
#include "playerdata/ox_stats.h"

namespace {
constexpr float kDimmedStar = 0.36f;
constexpr float kDimmedButton = 0.45f;
}  // namespace

void Ox_RateUS::RemapRefs(const CloneMap& map) {
  map(m_stars);
  map(m_core);
  map(m_btnRateUs);
}

void Ox_RateUS::Awake() {
  EnableStars(m_starsRate);
  ShowRatePressable(m_btnRateUs->interactable);
}

bool Ox_RateUS::CanShow(bool force) const {
  Ox_Stats& stats = Ox_Stats::Instance();
  if (stats.HasParam("rateus_is_showed")) return false;
  if (force) return true;
  return stats.level() >= stats.GetRemoteInt("inapp_rate_level_android", 99);
}

void Ox_RateUS::onShowWnd() {
  Ox_Stats::Instance().SetParam("rateus_is_showed", 1);
}

void Ox_RateUS::onClickRate(int num) {
  m_starsRate = num;
  EnableStars(num);
  ShowRatePressable(true);
}

void Ox_RateUS::EnableStars(int num) {
  GameObject* stars = m_stars.get();
  for (size_t i = 0; i < stars->childCount(); ++i)
    if (auto* image = stars->child(i)->GetComponent<Image>())
      image->color = {1, 1, 1, static_cast<int>(i) < num ? 1.0f : kDimmedStar};
}

void Ox_RateUS::onClickRateUS() {
  Show(false);
  Ox_Metrica::SendEvent("click_rate_us", "stars", m_starsRate);
}

void Ox_RateUS::ShowRatePressable(bool pressable) {
  m_btnRateUs->interactable = pressable;
  // The button looks pressable only when it is.
  if (auto* image = m_btnRateUs->gameObject()->GetComponent<Image>())
    image->color.a = pressable ? 1.0f : kDimmedButton;
}
