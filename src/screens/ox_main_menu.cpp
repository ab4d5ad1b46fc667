#include "screens/ox_main_menu.h"

#include "platform/device.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"
#include "screens/number_text.h"
#include "screens/ox_ui_proc.h"
#include "services/sounds_man.h"
#include "services/vibro.h"
#include "skins/ox_shop.h"

namespace {
constexpr float kLoadingSeconds = 3;
}

void Ox_MainMenu::RemapRefs(const CloneMap& map) {
  map(m_settings);
  map(m_btnShopIcon);
  map(m_paymentScreen);
  map(m_sfxMute);
  map(m_vibroMute);
  map(Loading);
}

void Ox_MainMenu::Awake() {
  Ox_Stats& stats = Ox_Stats::Instance();
  Vibro::Mute(stats.muteVibro());
  SoundsMan::m_sfxMute() = stats.muteSFX();
  // A delayed call, not a routine: hiding the menu within the 3 s must not leave the cover up.
  Invoke("HideLoading", kLoadingSeconds, [this] {
    Loading->SetActive(false);
    // Play can start only now: a measure of attempt times starts its clock here.
    Trace::Record("cover", {{"visible", false}});
  });
}

void Ox_MainMenu::onShowWnd() {
  Ox_Stats& stats = Ox_Stats::Instance();
  m_sfxMute->SetOn(stats.muteSFX());
  m_vibroMute->SetOn(stats.muteVibro());
  const int known = stats.GetParamInt("shop_available_items", 1);
  const int now = Ox_UIProc::Instance()->m_wndShop->CheckAvailableItems();
  m_btnShopIcon->SetActive(known < now);
}

void Ox_MainMenu::onClickMute() {
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.SetMuteSFX(m_sfxMute->isOn());
  SoundsMan::m_sfxMute() = stats.muteSFX();
}

void Ox_MainMenu::onClickVibro() {
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.SetMuteVibro(m_vibroMute->isOn());
  Vibro::Mute(stats.muteVibro());
}

void Ox_MainMenu::onClickShop() {
  m_btnShopIcon->SetActive(false);
}

void Ox_MainMenu::OnClickRateUs() {
  Device& device = Service<Device>::Get();
  device.OpenUrl(FillIn(m_storePage, device.packageId()));
}

void Ox_MainMenu::onClickWithdraw() {
  // Direct switches: the menu is not told it hides, the screen not that it shows.
  m_paymentScreen->SetActive(true);
  gameObject()->SetActive(false);
}
