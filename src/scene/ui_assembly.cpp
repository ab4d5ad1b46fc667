/*
 * Queues the start-up steps that build the game's UI canvas window by window. The first step loads
 * the content and creates the sleeping canvas; later ones hang windows under it and wire them to
 * the shared screen controller and to each other. They share one Build record, so they must run in
 * the order they are added: many read a pointer that an earlier step left there. A step reports
 * failure by returning a message, and success by returning an empty string.
 */
#include <memory>
#include <utility>

#include "platform/render.h"
#include "run/fire_ball_proc.h"
#include "run/ox_game.h"
#include "scene/assembly.h"
#include "scene/ui_art.h"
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

void AddScreenSteps(StartSteps& steps, Ox_Game* game, Ox_UIProc** ui) {
  // The windows are built a few at a time: each paints its own pictures.
  struct Build {
    // `b` keeps a reference to `content`, so `content` must stay declared first, and a Build must
    // not be copied or moved to another address.
    explicit Build(UiContent c) : content(std::move(c)), b(content) {}
    UiContent content;
    UiBuilder b;
    GameObject* canvasObj = nullptr;
    Ox_UIProc* proc = nullptr;
    Ox_MainMenu* menu = nullptr;
    Ox_Shop* shop = nullptr;
    Ox_Withdraw* withdraw = nullptr;
  };
  // The steps are queued before any content is loaded, so they share an outer pointer whose inner
  // one stays empty until the first step fills it. The record lives until the last step holding it
  // is gone.
  auto build = std::make_shared<std::unique_ptr<Build>>();
  steps.Add([build, game] {
    Result<UiContent> content = UiContent::Load();
    if (!content) return content.error;
    *build = std::make_unique<Build>(std::move(*content));
    Build& s = **build;
    UiBuilder& b = s.b;

    // Wired while asleep, so that every creation step sees its references.
    GameObject* canvasObj = s.canvasObj = CreateObject("UI");
    canvasObj->SetActive(false);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->referenceResolution = s.content.referenceResolution;
    canvas->screenMatch = Canvas::ScreenMatch::Expand;
    canvas->camera = game->m_camera->GetComponentInChildren<Camera>(true);
    auto* proc = s.proc = canvasObj->AddComponent<Ox_UIProc>();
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
    // The hints hear only the press going down, and before the game does; the game gets both press
    // and release.
    press->action = [game, hints](bool pressed) {
      if (pressed) hints->OnPress();
      game->onClick(pressed);
    };
    return std::string();
  });
  // Painted ahead, a step each, the heaviest pictures: the windows take them from the cache.
  for (const std::string& icon : ui_art::IconNames())
    steps.Add([icon] {
      // Called only to fill the cache: the returned sprite is dropped, and a later request with
      // the same name reuses the texture.
      ui_art::Icon(icon);
      return std::string();
    });
  steps.Add([] {
    ui_art::Star();
    return std::string();
  });
  // In drawing order, each window a step.
  const auto window = [&steps, build](auto buildWindow) {
    steps.Add([build, buildWindow] {
      buildWindow(**build);
      return std::string();
    });
  };
  window([](Build& s) {
    s.menu = BuildMainMenu(s.b, s.canvasObj, s.proc);
    s.proc->m_mainMenu = s.menu;
  });
  window([](Build& s) {
    s.proc->m_wndGameOver = BuildGameOver(s.b, s.canvasObj, s.proc);
    s.proc->m_wndGameWin = BuildGameWin(s.b, s.canvasObj, s.proc);
  });
  window([](Build& s) { s.proc->m_wndShop = s.shop = BuildShop(s.b, s.canvasObj); });
  window([](Build& s) { s.proc->m_wndRateUS = BuildRateUS(s.b, s.canvasObj); });
  window([](Build& s) {
    s.proc->m_wndReward = s.withdraw = BuildWithdraw(s.b, s.canvasObj, s.proc);
    // The menu was built before this screen existed, so the link is made here.
    s.menu->m_paymentScreen = s.withdraw->gameObject();
  });
  window([](Build& s) { s.withdraw->form = BuildWithdrawForm(s.b, s.canvasObj); });
  window([](Build& s) {
    Ox_Message* message = BuildMessage(s.b, s.canvasObj);
    s.proc->m_msg = message;
    s.proc->m_saveFailedText = s.b.content().Text("Message/SaveFailed");
    s.withdraw->massageObj = message;
    s.withdraw->warningMassage = message->m_text;
  });
  window([](Build& s) { s.menu->Loading = BuildLoadingCover(s.b, s.canvasObj); });
  steps.Add([build, ui] {
    Build& s = **build;
    s.proc->m_txtDebug = BuildDebugPanel(s.b, s.canvasObj);
    auto* debugKey = s.canvasObj->AddComponent<KeyToggle>();
    debugKey->key = s.content.debugPanelKey;
    debugKey->target = s.proc->m_txtDebug->gameObject()->parent();

    // Failed lookups do not stop a window from being built, so they are checked once, after the
    // last one. On failure the canvas is destroyed and `*ui` is left unwritten.
    if (!s.content.error().empty()) {
      Destroy(s.canvasObj);
      return s.content.error();
    }
    s.canvasObj->SetActive(true);
    s.shop->gameObject()->SetActive(false);
    *ui = s.proc;
    return std::string();
  });
}
