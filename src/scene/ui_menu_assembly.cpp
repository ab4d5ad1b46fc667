/*
 * Builds the main menu, the loading cover and the debug panel. Menu clicks take three routes:
 * sound, vibration and rating stay with the menu component, play goes to the screen controller,
 * and shop and withdraw call the menu first and the controller second. Both are captured as raw
 * pointers and must be alive at the click. The cover starts visible, the shop's mark and the debug
 * panel hidden.
 */
#include "scene/ui_art.h"
#include "scene/ui_nodes.h"
#include "scene/ui_windows.h"
#include "screens/debug_stats.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_ui_proc.h"

Ox_MainMenu* BuildMainMenu(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc) {
  // No backdrop: presses beside the buttons reach the play area and start the run.
  GameObject* obj = b.WindowRoot("MainMenu", canvas, "");
  auto* menu = obj->AddComponent<Ox_MainMenu>();
  // "{0}" in this text is replaced by the package id when the rate button opens the page.
  menu->m_storePage = b.content().Text("MainMenu/StorePage");

  b.PushButton("MainMenu/Play", obj, "primary", "light", "onClickPlayMain",
               [proc](int) { proc->onClickPlayMain(); });

  GameObject* settings = UiFill("Settings", obj);
  menu->m_settings = settings;
  // On means muted: the handler stores isOn() as the mute flag, so the switch must have flipped
  // before its action runs.
  menu->m_sfxMute = b.Switch("MainMenu/Settings/Sound", settings, "MainMenu/Off", "onClickMute",
                             [menu](int) { menu->onClickMute(); });
  menu->m_vibroMute = b.Switch("MainMenu/Settings/Vibro", settings, "MainMenu/Off", "onClickVibro",
                               [menu](int) { menu->onClickVibro(); });
  b.Icon("MainMenu/Settings/Sound", menu->m_sfxMute->gameObject(), "speaker", "ink");
  b.Icon("MainMenu/Settings/Vibro", menu->m_vibroMute->gameObject(), "buzz", "ink");

  // The menu clears the new-items mark before the controller takes over.
  Button* shop =
      b.PushButton("MainMenu/Shop", obj, "card", "ink", "onClickShop", [menu, proc](int) {
        menu->onClickShop();
        proc->onClickShop();
      });
  b.Icon("MainMenu/Shop", shop->gameObject(), "ball", "primary");
  GameObject* mark = b.Node("MainMenu/Shop/Mark", shop->gameObject());
  UiImage(mark, b.content().Colour("mark"), false)->sprite = ui_art::Disc();
  b.FillLabel(mark, "MainMenu/Shop/Mark", b.content().Text("MainMenu/Shop/Mark"), "light", true);
  // Each showing of the menu decides again: with 1 item known and 2 available the mark comes up,
  // with equal counts it stays hidden.
  mark->SetActive(false);
  menu->m_btnShopIcon = mark;

  Button* rate = b.PushButton("MainMenu/Rate", obj, "card", "ink", "OnClickRateUs",
                              [menu](int) { menu->OnClickRateUs(); });
  b.Icon("MainMenu/Rate", rate->gameObject(), "star", "accent");
  // The menu's handler activates the payment screen and deactivates the menu, so the controller's
  // handler runs with the menu already hidden.
  Button* withdraw =
      b.PushButton("MainMenu/Withdraw", obj, "card", "ink", "onClickWithdraw", [menu, proc](int) {
        menu->onClickWithdraw();
        proc->onClickReward();
      });
  b.Icon("MainMenu/Withdraw", withdraw->gameObject(), "coin", "good");
  return menu;
}

GameObject* BuildLoadingCover(UiBuilder& b, GameObject* canvas) {
  GameObject* cover = UiFill("Loading", canvas);
  cover->GetComponent<RectTransform>()->childrenInColumn = true;
  // Left as a raycast target, unlike the debug panel's image, so the cover catches presses meant
  // for the menu beneath it.
  UiImage(cover, b.content().Colour("cover"));
  b.Label("Loading/Title", cover, "light", true);
  b.Label("Loading/Text", cover, "lightSoft");
  return cover;
}

Text* BuildDebugPanel(UiBuilder& b, GameObject* canvas) {
  GameObject* panel = b.Node("DebugPanel", canvas);
  UiImage(panel, b.content().Colour("debug"), false);
  auto* stats = panel->AddComponent<DebugStats>();
  stats->m_pattern = b.content().Text("DebugPanel/Stats");
  stats->m_text = b.Field("DebugPanel/Stats", panel, "", "accent", true);
  stats->m_text->align = Text::Align::UpperLeft;
  // This second field is the one returned, for the caller to write log lines into; the statistics
  // field is refreshed by DebugStats.
  Text* text = b.Field("DebugPanel/Text", panel, "", "light");
  text->align = Text::Align::UpperLeft;
  // DebugStats sits on this panel, so its refresh rests while the panel is hidden.
  panel->SetActive(false);
  return text;
}
