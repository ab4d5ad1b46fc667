#include "screens/ox_ui_proc.h"

#include <cmath>

#include "ads/ox_ads.h"
#include "ads/show_interstitial_script.h"
#include "analytics/ox_social_man.h"
#include "playerdata/ox_stats.h"
#include "run/ox_game.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_menu_windows.h"

namespace {
constexpr int kDebugPageLines = 35;

// Two decimals, halves to even, as the stored balance has always been kept.
float RoundCents(float value) {
  const double cents = static_cast<double>(value) * 100.0;
  return static_cast<float>(std::nearbyint(cents) / 100.0);
}
}  // namespace

void Ox_UIProc::RemapRefs(const CloneMap& map) {
  map(m_txtDebug);
  map(m_gameUI);
  map(m_game);
  map(m_mainMenu);
  map(m_wndGameOver);
  map(m_wndGameWin);
  map(m_wndRateUS);
}

void Ox_UIProc::Awake() {
  const float stored = Ox_Stats::Instance().GetParamFloat("Money", 0);
  // The stored balance is outside input: a value that is not a finite amount reads as 0.
  Money = std::isfinite(stored) ? RoundCents(stored) : 0;
}

void Ox_UIProc::Start() {
  Ox_Stats& stats = Ox_Stats::Instance();
  Ox_SocialMan::Instance();
  const float delay = stats.GetParamFloat("init_ads_delay", 1.0f);
  Invoke("InitADS", delay, [this] { InitADS(); });
  stats.SetParam("init_ads_delay", 0.1f);
  m_mainMenu->Show(true);
}

void Ox_UIProc::InitADS() {
  const bool show =
      Ox_Stats::Instance().level() >= Ox_Stats::Instance().GetRemoteInt("ad_banner_show_level", 10);
  Ox_ADs::Init(ADType::All, show);
}

void Ox_UIProc::ShowMainMenu(bool show) {
  if (show)
    m_mainMenu->Show(true);
  else if (m_mainMenu->IsVisible())
    m_mainMenu->Show(false);
}

void Ox_UIProc::ShowGameOver(bool canContinue, int scores) {
  m_wndGameOver->Show(canContinue, scores, 0);
}

void Ox_UIProc::ShowWin(int level, float money) {
  m_wndGameWin->Show(level, money);
}

bool Ox_UIProc::ShowRateUS(bool force) {
  if (!m_wndRateUS->CanShow(force)) return false;
  m_wndRateUS->Show(true);
  return true;
}

void Ox_UIProc::ShowInterstitial() {
  Ox_ADs::ShowInterstitialAuto();
}

void Ox_UIProc::DebugOut(int channel, const std::string& str) {
  if (channel != 1 || !m_txtDebug || !m_txtDebug->gameObject()->activeSelf()) return;
  if (m_txtDebugLines >= kDebugPageLines) {
    m_txtDebug->text.clear();
    m_txtDebugLines = 0;
  }
  m_txtDebug->text += str + "\n";
  ++m_txtDebugLines;
}

void Ox_UIProc::Credit(float amount) {
  Money = RoundCents(Money + amount);
  Ox_Stats::Instance().SetParam("Money", Money);
}

void Ox_UIProc::NextLevel() {
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.SetLevel(stats.level() + 1);
  m_wndGameWin->Show(false);
  m_game->Restart();
  m_gameUI->UpdateUI(0, stats.scores(), Money);
  m_mainMenu->Show(true);
}

void Ox_UIProc::onClickPlayMain() {
  ShowMainMenu(false);
}

void Ox_UIProc::onClickContinue() {
  m_game->Continue();
  m_wndGameOver->Show(false);
}

void Ox_UIProc::onClickRestart() {
  ShowInterstitialScript::Instance().ShowInterstitialButtonClickedRestart();
  m_wndGameOver->Show(false);
  m_mainMenu->Show(true);
  m_gameUI->UpdateUI(0, 0, Money);
  m_game->Restart();
}

void Ox_UIProc::onClickCollect() {
  Credit(2 * winMoney);
  NextLevel();
}

void Ox_UIProc::onClickNext() {
  ShowInterstitialScript::Instance().ShowInterstitialButtonClicked();
  Credit(winMoney);
  NextLevel();
}
