// The main menu between runs: the sound and haptics switches, the shop button with its mark for
// newly available skins, the store page for rating, the withdraw screen and the loading cover
// of the first seconds.
#pragma once

#include <string>

#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_MainMenu : public WindowBehaviour<Ox_MainMenu> {
 public:
  Ref<GameObject> m_settings;  // the panel of the two switches
  Ref<GameObject> m_btnShopIcon;
  Ref<GameObject> m_paymentScreen;
  Ref<Toggle> m_sfxMute;    // on: sound effects off
  Ref<Toggle> m_vibroMute;  // on: haptics off
  Ref<GameObject> Loading;  // hidden 3 s after the menu's first frame
  /// The store page; "{0}" stands for the application's identifier.
  std::string m_storePage;

  const char* windowName() const override { return "Ox_MainMenu"; }
  void RemapRefs(const CloneMap& map) override;
  /// At its first showing: applies the stored settings and schedules the end of the loading
  /// cover, so a menu hidden again at once still lets the cover go.
  void Awake() override;
  /// Refreshes the switches and the shop mark.
  void onShowWnd() override;

  void onClickMute();
  void onClickVibro();
  /// Hides the shop mark.
  void onClickShop();
  /// Opens the game's page in the store app.
  void OnClickRateUs();
  /// Opens the withdraw screen in the menu's place.
  void onClickWithdraw();
};
