// The screen controller: which window is up, the player's cash balance, the button handlers
// that send the run on (Restart, Continue, Next, Collect), and the ad start-up after launch.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/scene_singleton.h"
#include "platform/ui.h"

class Ox_Game;
class Ox_GameUI;
class Ox_MainMenu;
class Ox_GameOver;
class Ox_GameWin;
class Ox_RateUS;

class Ox_UIProc : public LastCreated<Ox_UIProc> {
 public:
  static inline float winMoney = 0.04f;  // credited for one completed level
  static inline float Money = 0;         // the balance in dollars, two decimals

  Ref<Text> m_txtDebug;
  Ref<Ox_GameUI> m_gameUI;
  Ref<Ox_Game> m_game;
  Ref<Ox_MainMenu> m_mainMenu;
  Ref<Ox_GameOver> m_wndGameOver;
  Ref<Ox_GameWin> m_wndGameWin;
  Ref<Ox_RateUS> m_wndRateUS;
  int m_txtDebugLines = 0;

  void RemapRefs(const CloneMap& map) override;
  void Awake() override;
  void Start() override;

  void ShowMainMenu(bool show);
  void ShowGameOver(bool canContinue, int scores);
  void ShowWin(int level, float money);
  /// True when the rate-us prompt came up.
  bool ShowRateUS(bool force);
  void ShowInterstitial();
  void InitADS();
  /// General diagnostics: accepted and dropped.
  void DebugOut(const std::string&) {}
  /// Channel 1 goes to the on-screen debug panel, 35 lines a page.
  void DebugOut(int channel, const std::string& str);

  void onClickPlayMain();
  void onClickContinue();
  void onClickRestart();
  void onClickCollect();
  void onClickNext();

 private:
  /// Credits `amount`, keeps two decimals, stores the balance.
  void Credit(float amount);
  void NextLevel();
};
