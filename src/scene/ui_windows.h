// The builders of the screen controller's display and windows, one each, called in drawing
// order by AssembleScreens (later ones draw over earlier ones). Each returns its component with
// the window's own widgets wired; links between windows are made by AssembleScreens.
#pragma once

#include "platform/ui.h"
#include "scene/ui_builder.h"

class Ox_UIProc;
class Ox_GameUI;
class Ox_MainMenu;
class Ox_GameOver;
class Ox_GameWin;
class Ox_Shop;
class Ox_RateUS;
class Ox_Withdraw;
class Ox_withDrawForm;
class Ox_Message;

Ox_GameUI* BuildInRunDisplay(UiBuilder& b, GameObject* canvas);
Ox_MainMenu* BuildMainMenu(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc);
Ox_GameOver* BuildGameOver(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc);
Ox_GameWin* BuildGameWin(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc);
/// Left active: the shop builds its buttons when the canvas wakes, then is hidden.
Ox_Shop* BuildShop(UiBuilder& b, GameObject* canvas);
Ox_RateUS* BuildRateUS(UiBuilder& b, GameObject* canvas);
/// Also gives the screen controller its balance label.
Ox_Withdraw* BuildWithdraw(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc);
Ox_withDrawForm* BuildWithdrawForm(UiBuilder& b, GameObject* canvas);
Ox_Message* BuildMessage(UiBuilder& b, GameObject* canvas);
/// The cover of the first seconds, over everything but the debug panel.
GameObject* BuildLoadingCover(UiBuilder& b, GameObject* canvas);
/// The debug log panel, hidden; its key shows it.
Text* BuildDebugPanel(UiBuilder& b, GameObject* canvas);
