#include "screens/ox_ui_proc.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "ads/ad_requests.h"
#include "analytics/ox_social_man.h"
#include "platform/clock.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "run/ox_game.h"
#include "screens/number_text.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_message.h"
#include "screens/ox_rate_us.h"
#include "screens/ox_withdraw.h"
#include "services/background_random.h"
#include "skins/ox_shop.h"

namespace {
constexpr int kDebugPageLines = 35;
constexpr float kFpsFirst = 1.0f;
constexpr float kFpsEvery = 0.5f;

// Two decimals, halves to even, as the stored balance has always been kept.
float RoundCents(float value) {
  const double cents = static_cast<double>(value) * 100.0;
  return static_cast<float>(std::nearbyint(cents) / 100.0);
}

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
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
  map(m_wndShop);
  map(m_msg);
  map(m_wndReward);
  map(yourMoney);
}

void Ox_UIProc::Awake() {
  // The stored balance is outside input: it reads as a finite amount of at least 0 and at most
  // a billion, where cents still count.
  Money() = RoundCents(std::clamp(Ox_Stats::Instance().GetParamFloat("Money", 0), 0.0f, 1e9f));
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  assert(canvas && "Ox_UIProc: its object carries the game's canvas");
  if (canvas) canvas->mode = Canvas::Mode::Camera;
}

void Ox_UIProc::Start() {
  Ox_Stats& stats = Ox_Stats::Instance();
  DebugOut(
      [&] { return std::string("FIRST launch: ") + TrueFalse(!stats.HasParam("init_ads_delay")); });
  DebugOut([&] { return "DAY: " + std::to_string(stats.DaysFromStart()); });
  DebugOut([] { return Service<ClockGuard>::Get().status(); });
  Ox_SocialMan::Instance();
  const float delay = stats.GetParamFloat("init_ads_delay", 1.0f);
  Invoke("InitADS", delay, [this] { InitADS(); });
  stats.SetParam("init_ads_delay", 0.1f);
  m_mainMenu->Show(true);
  InvokeRepeating("WriteFPS", kFpsFirst, kFpsEvery, [this] { WriteFPS(); });
  stats.WhenSavesFail([] {
    if (Ox_UIProc* ui = Instance()) ui->ShowMessage(ui->m_saveFailedText);
  });
  m_panelLineId =
      _PanelLine().Add([this](int channel, const std::string& str) { DebugOut(channel, str); });
}

void Ox_UIProc::OnDestroy() {
  _PanelLine().Remove(m_panelLineId);
}

void Ox_UIProc::InitADS() {
  Ox_Stats& stats = Ox_Stats::Instance();
  const bool show = stats.level() >= stats.BannerShowLevel();
  ad_requests::Start(show);
  DebugOut([show] { return std::string("INIT ADS - Show BANNER = ") + TrueFalse(show); });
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

void Ox_UIProc::ShowMessage(const std::string& text) {
  m_msg->Show(text);
}

bool Ox_UIProc::ShowRateUS(bool force) {
  if (!m_wndRateUS->CanShow(force)) return false;
  m_wndRateUS->Show(true);
  return true;
}

void Ox_UIProc::ShowInterstitial() {
  ad_requests::LevelEnd();
}

void Ox_UIProc::DebugOut(int channel, const std::string& str) {
  if (channel != 1 || !m_txtDebug || !m_txtDebug->gameObject()->activeInHierarchy()) return;
  if (m_txtDebugLines >= kDebugPageLines) {
    m_txtDebug->text.clear();
    m_txtDebugLines = 0;
  }
  m_txtDebug->text += str + "\n";
  ++m_txtDebugLines;
}

void Ox_UIProc::WriteFPS() {
  m_sampledFrameTime = Time::unscaledDeltaTime();
}

void Ox_UIProc::Credit(float amount) {
  Money() = RoundCents(Money() + amount);
  Ox_Stats::Instance().SetParam("Money", Money());
}

void Ox_UIProc::NextLevel() {
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.SetLevel(stats.level() + 1);
  m_wndGameWin->Show(false);
  m_game->Restart();
  m_gameUI->UpdateUI(0, stats.scores(), Money());
  m_mainMenu->Show(true);
}

void Ox_UIProc::onClickPlayMain() {
  ShowMainMenu(false);
}

void Ox_UIProc::onClickContinue() {
  m_game->Continue();  // the game-over window goes when the run announces it
}

void Ox_UIProc::onClickRestart() {
  ad_requests::RestartClicked();
  m_wndGameOver->Show(false);
  m_mainMenu->Show(true);
  m_gameUI->UpdateUI(0, 0, Money());
  m_game->Restart();
}

void Ox_UIProc::onClickCollect() {
  Credit(2 * winMoney);
  NextLevel();
}

void Ox_UIProc::onClickNext() {
  ad_requests::NextClicked();
  Credit(winMoney);
  NextLevel();
  if (BackgroundRandom* background = BackgroundRandom::Instance()) background->bgChange();
}

void Ox_UIProc::onClickReward() {
  yourMoney->text = FillIn(m_balanceText, GeneralText(Money()));
}

void Ox_UIProc::onClickWithdraw() {
  m_wndReward->Show(true);
}

void Ox_UIProc::onClickShop() {
  m_wndShop->Show(true);
}
