#include "run/ox_game.h"
#include "scene/assembly.h"
#include "scene/ui_nodes.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_menu_windows.h"
#include "screens/ox_ui_proc.h"

namespace {

const Color kPanel{0, 0, 0, 0.55f};
const Color kButton{1, 1, 1, 0.92f};
const Color kInk{0.12f, 0.12f, 0.16f, 1};

Ox_GameUI* InRunDisplay(GameObject* canvas) {
  GameObject* root = UiFill("GameUI", canvas);
  auto* ui = root->AddComponent<Ox_GameUI>();
  GameObject* core = UiNode("Progress", root, {{0.5f, 1}, {0.5f, 1}, {0, -150}, {800, 60}});
  ui->m_core = core;
  UiImage(UiFill("Track", core), {1, 1, 1, 0.35f}, false);
  Image* bar = UiImage(UiFill("Bar", core), Color::White(), false);
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0);
  ui->m_imgBar = bar;
  const auto levelBadge = [&](const char* name, float x) {
    GameObject* badge = UiNode(name, core, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {110, 110}});
    UiImage(badge, Color::White(), false);
    return UiText(UiFill("Number", badge), "1", 56, kInk);
  };
  ui->m_txtNumL = levelBadge("LevelNow", -455);
  ui->m_txtNumR = levelBadge("LevelNext", 455);
  ui->m_txtScore = UiText(UiNode("Score", root, {{0.5f, 1}, {0.5f, 1}, {0, -300}, {600, 140}}), "0",
                          120, Color::White());
  ui->m_txtMoney = UiText(UiNode("Money", root, {{1, 1}, {1, 1}, {-140, -60}, {240, 70}}), "$0", 48,
                          Color::White());
  GameObject* ring = UiNode("FireRing", root, {{0.5f, 0}, {0.5f, 0}, {0, 260}, {220, 220}});
  Image* ringImage = UiImage(ring, Color::White(), false);
  ringImage->type = Image::Type::Filled;
  ringImage->fillMethod = Image::FillMethod::Radial360;
  ui->m_circleBar = ring;
  ui->m_imgCircleBar = ringImage;
  GameObject* warning = UiNode("FireWarning", root, {{0.5f, 0}, {0.5f, 0}, {0, 420}, {520, 80}});
  UiText(warning, "!", 72, Color::Red());
  warning->SetActive(false);
  ui->m_objWarning = warning;
  return ui;
}

template <class W>
W* Window(const char* name, GameObject* canvas, bool dims) {
  GameObject* obj = UiFill(name, canvas);
  // A dimmed window takes every press; the main menu leaves the play area to the player.
  if (dims) UiImage(obj, kPanel);
  W* window = obj->AddComponent<W>();
  obj->SetActive(false);
  return window;
}

void WindowButton(GameObject* window, const char* name, float y, const char* label,
                  const char* handler, std::function<void(int)> action) {
  GameObject* obj = UiNode(name, window, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {620, 170}});
  UiImage(obj, kButton);
  UiText(UiFill("Label", obj), label, 72, kInk);
  UiButton(obj, handler, std::move(action));
}

}  // namespace

Ox_UIProc* AssembleScreens(Ox_Game* game) {
  GameObject* canvasObj = CreateObject("UI");
  canvasObj->AddComponent<Canvas>();
  auto* proc = canvasObj->AddComponent<Ox_UIProc>();
  proc->m_game = game;

  // Under everything else: presses that no window takes steer the ball.
  GameObject* playArea = UiFill("PlayArea", canvasObj);
  UiImage(playArea, Color::Clear());
  playArea->AddComponent<PressControl>()->action = [game](bool pressed) { game->onClick(pressed); };

  proc->m_gameUI = InRunDisplay(canvasObj);

  auto* menu = Window<Ox_MainMenu>("MainMenu", canvasObj, false);
  WindowButton(menu->gameObject(), "Play", -520, "PLAY", "onClickPlayMain",
               [proc](int) { proc->onClickPlayMain(); });
  proc->m_mainMenu = menu;

  auto* over = Window<Ox_GameOver>("GameOver", canvasObj, true);
  WindowButton(over->gameObject(), "Continue", 0, "CONTINUE", "onClickContinue",
               [proc](int) { proc->onClickContinue(); });
  WindowButton(over->gameObject(), "Restart", -240, "RESTART", "onClickRestart",
               [proc](int) { proc->onClickRestart(); });
  proc->m_wndGameOver = over;

  auto* win = Window<Ox_GameWin>("GameWin", canvasObj, true);
  WindowButton(win->gameObject(), "Collect", 0, "COLLECT x2", "onClickCollect",
               [proc](int) { proc->onClickCollect(); });
  WindowButton(win->gameObject(), "Next", -240, "NEXT", "onClickNext",
               [proc](int) { proc->onClickNext(); });
  proc->m_wndGameWin = win;

  proc->m_wndRateUS = Window<Ox_RateUS>("RateUS", canvasObj, true);
  return proc;
}
