// The default scene with handles on its windows, and clicks as a player (or a script) makes
// them: only on a button that is on screen.
#pragma once

#include <optional>
#include <string>

#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_message.h"
#include "screens/ox_rate_us.h"
#include "screens/ox_withdraw.h"
#include "skins/ox_shop.h"
#include "skins/ox_shop_item.h"
#include "support/game_fixture.h"

class ScreensFixture : public GameFixture {
 protected:
  Ox_UIProc& ui() { return *Ox_UIProc::Instance(); }
  Ox_MainMenu& menu() { return *ui().m_mainMenu; }
  Ox_GameOver& gameOver() { return *ui().m_wndGameOver; }
  Ox_GameWin& gameWin() { return *ui().m_wndGameWin; }
  Ox_Shop& shop() { return *ui().m_wndShop; }
  Ox_RateUS& rateUs() { return *ui().m_wndRateUS; }
  Ox_Withdraw& withdraw() { return *ui().m_wndReward; }
  Ox_Message& message() { return *ui().m_msg; }

  /// Clicks the visible button with this handler; false when none is on screen.
  bool Click(const std::string& handler, std::optional<int> argument = std::nullopt) {
    Selectable* target = engine::ui::FindVisible(handler, argument);
    return target && target->Click();
  }
  /// The addresses the game asked the device to open.
  const std::vector<std::string>& OpenedUrls() {
    return dynamic_cast<engine::HeadlessDevice&>(services().device()).openedUrls();
  }
  bool OnScreen(const std::string& handler, std::optional<int> argument = std::nullopt) {
    return engine::ui::FindVisible(handler, argument) != nullptr;
  }
  /// Restarts the game in the same data directory, as a second launch.
  void Relaunch(int level = 1) {
    game_.reset();
    StartGame(level);
  }
};
