// The screen controller: which window is up, the player's cash balance, the button handlers
// that send the run on (Restart, Continue, Next, Collect), the ad start-up after launch and the
// on-screen debug log.
#pragma once

#include <string>

#include "platform/run_owned.h"
#include "platform/scene.h"
#include "platform/scene_singleton.h"
#include "platform/ui.h"
#include "services/debug_log.h"

class Ox_Game;
class Ox_GameUI;
class Ox_MainMenu;
class Ox_GameOver;
class Ox_GameWin;
class Ox_RateUS;
class Ox_Shop;
class Ox_Message;
class Ox_Withdraw;

class Ox_UIProc : public LastCreated<Ox_UIProc>, public DebugLog {
 public:
  using DebugLog::DebugOut;

  static constexpr float winMoney = 0.04f;  // credited for one completed level
  /// The balance in dollars, two decimals; the run's, read from the store as the screens wake.
  static float& Money() { return RunOwned<Balance>::Get().money; }

  Ref<Text> m_txtDebug;  // the on-screen debug log; shown and hidden by its key
  Ref<Ox_GameUI> m_gameUI;
  Ref<Ox_Game> m_game;
  Ref<Ox_MainMenu> m_mainMenu;
  Ref<Ox_GameOver> m_wndGameOver;
  Ref<Ox_GameWin> m_wndGameWin;  // the run controller shows it directly
  Ref<Ox_RateUS> m_wndRateUS;
  Ref<Ox_Shop> m_wndShop;  // the main menu reads its count of available skins
  Ref<Ox_Message> m_msg;
  Ref<Ox_Withdraw> m_wndReward;
  int m_txtDebugLines = 0;
  Ref<Text> yourMoney;  // the balance on the withdraw screen
  /// The balance text; "{0}" stands for the amount.
  std::string m_balanceText;
  /// Shown in the message box the first time this launch that progress cannot be saved.
  std::string m_saveFailedText;

  void RemapRefs(const CloneMap& map) override;
  /// Loads the balance; the canvas on this object is drawn by the scene camera.
  void Awake() override;
  /// Shows the main menu, schedules the ad start-up and the frame-time sampler, and has a failing
  /// save told to the player.
  void Start() override;
  void OnDestroy() override;

  /// Shows the menu, or hides it when it is up (a hidden menu is not told again).
  void ShowMainMenu(bool show);
  void ShowGameOver(bool canContinue, int scores);
  void ShowWin(int level, float money);
  void ShowMessage(const std::string& text);
  /// True when the rate-us prompt came up.
  bool ShowRateUS(bool force);
  void ShowInterstitial();
  /// The ad start-up: every kind, the banner at once from the remote level on.
  void InitADS();
  /// Channel 1 goes to the on-screen debug panel while it is shown, 35 lines a page.
  void DebugOut(int channel, const std::string& str);
  /// Samples the last frame's duration; called every 0.5 s from the first second on.
  void WriteFPS();
  float sampledFrameTime() const { return m_sampledFrameTime; }

  void onClickPlayMain();
  void onClickContinue();
  void onClickRestart();
  void onClickCollect();
  void onClickNext();
  /// Writes the balance on the withdraw screen.
  void onClickReward();
  void onClickWithdraw();
  void onClickShop();

 private:
  struct Balance {
    float money = 0;
  };
  /// Credits `amount`, keeps two decimals, stores the balance.
  void Credit(float amount);
  /// What Next and Collect share after the credit: the next level, built and shown under the menu.
  void NextLevel();

  float m_sampledFrameTime = 0;
  uint32_t m_panelLineId = 0;
};
