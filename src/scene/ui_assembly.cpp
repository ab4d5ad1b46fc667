#include "platform/render.h"
#include "run/fire_ball_proc.h"
#include "run/ox_game.h"
#include "scene/assembly.h"
#include "scene/ui_content.h"
#include "scene/ui_nodes.h"
#include "scene/ui_windows.h"
#include "screens/fire_announcement.h"
#include "screens/hud_hints.h"
#include "screens/key_toggle.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_message.h"
#include "screens/ox_rate_us.h"
#include "screens/ox_ui_proc.h"
#include "screens/ox_withdraw.h"
#include "skins/ox_shop.h"

Ox_UIProc* AssembleScreens(Ox_Game* game, std::string& error) {
  Result<UiContent> content = UiContent::Load();
  if (!content) {
    error = content.error;
    return nullptr;
  }
  UiBuilder b(*content);

  // Wired while asleep, so that every creation step sees its references.
  GameObject* canvasObj = CreateObject("UI");
  canvasObj->SetActive(false);
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->referenceResolution = content->referenceResolution;
  canvas->screenMatch = Canvas::ScreenMatch::Expand;
  canvas->camera = game->m_camera->GetComponentInChildren<Camera>(true);
  auto* proc = canvasObj->AddComponent<Ox_UIProc>();
  proc->m_game = game;

  // Under everything else: presses that no window takes steer the ball.
  GameObject* playArea = UiFill("PlayArea", canvasObj);
  UiImage(playArea, Color::Clear());
  auto* press = playArea->AddComponent<PressControl>();

  proc->m_gameUI = BuildInRunDisplay(b, canvasObj);
  auto* hints = proc->m_gameUI->gameObject()->GetComponent<HudHints>();
  hints->m_ui = proc;
  proc->m_gameUI->gameObject()->GetComponent<FireAnnouncement>()->m_fire =
      game->gameObject()->GetComponent<FireBallProc>();
  press->action = [game, hints](bool pressed) {
    if (pressed) hints->OnPress();
    game->onClick(pressed);
  };
  Ox_MainMenu* menu = BuildMainMenu(b, canvasObj, proc);
  proc->m_mainMenu = menu;
  proc->m_wndGameOver = BuildGameOver(b, canvasObj, proc);
  proc->m_wndGameWin = BuildGameWin(b, canvasObj, proc);
  Ox_Shop* shop = BuildShop(b, canvasObj);
  proc->m_wndShop = shop;
  proc->m_wndRateUS = BuildRateUS(b, canvasObj);
  Ox_Withdraw* withdraw = BuildWithdraw(b, canvasObj, proc);
  proc->m_wndReward = withdraw;
  menu->m_paymentScreen = withdraw->gameObject();
  withdraw->form = BuildWithdrawForm(b, canvasObj);
  Ox_Message* message = BuildMessage(b, canvasObj);
  proc->m_msg = message;
  proc->m_saveFailedText = b.content().Text("Message/SaveFailed");
  withdraw->massageObj = message;
  withdraw->warningMassage = message->m_text;
  menu->Loading = BuildLoadingCover(b, canvasObj);
  proc->m_txtDebug = BuildDebugPanel(b, canvasObj);
  auto* debugKey = canvasObj->AddComponent<KeyToggle>();
  debugKey->key = content->debugPanelKey;
  debugKey->target = proc->m_txtDebug->gameObject()->parent();

  if (!content->error().empty()) {
    Destroy(canvasObj);
    error = content->error();
    return nullptr;
  }
  canvasObj->SetActive(true);
  shop->gameObject()->SetActive(false);
  return proc;
}
