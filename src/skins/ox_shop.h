// The skin shop: one button per ball skin with the skin's own 3D preview, a progress bar for a
// locked skin and a frame for an unlocked one. Pressing an unlocked skin puts it on the ball;
// pressing a locked one shows its task for 3 s. The random button unlocks a locked skin for
// free after a short highlight run over the locked ones. The shop also counts the available
// skins, which marks the main menu's shop button, and reports each newly available skin once.
//
// Previews: each button's last child is a copy of the skin template, centred on the skin's core
// and scaled by m_objScale, so its local units are canvas units about the button's centre
// (x right, y up, z away from the viewer). They are meant for the canvas pass of a renderer:
// mesh renderers under a canvas belong to the widgets, not to the scene camera's picture.
#pragma once

#include <string>
#include <vector>

#include "platform/run_owned.h"
#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_ShopItem;

class Ox_Shop : public WindowBehaviour<Ox_Shop> {
 public:
  static constexpr int kMaxSkins = 16;

  /// The first shop created that is still alive; null if none.
  static Ox_Shop* Instance() { return _instance(); }
  ~Ox_Shop() override;

  Ref<GameObject> m_prefBtnSkin;  // template: a button with an Ox_ShopItem
  Ref<GameObject> m_grSkins;      // one child per skin, in skin order
  Ref<GameObject> m_btnRandom;
  float m_objScale = 400;  // preview scale inside its button
  Ref<GameObject> m_warningMassage;
  Ref<Text> m_txtMessage;
  Ref<Text> m_txtRandomBtn;
  std::string m_randomText;  // the random button's label
  /// The skins the random unlock prefers, best first, when they are still locked.
  std::vector<int> m_randomPreference;

  const char* windowName() const override { return "Ox_Shop"; }
  void RemapRefs(const CloneMap& map) override;
  /// Builds the buttons, once: later the shop only refreshes them.
  void Awake() override;
  void onShowWnd() override;
  void onHideWnd() override;

  /// Destroys every direct child of `go` and takes it out of `go` at once.
  static void ClearGroup(GameObject* go);
  void FillSkins();
  /// 1 for a skin the random unlock gave; else the achievement's progress (1 and up: unlocked).
  float GetItemProgress(int ind) const;
  /// Shows skin `ind` as the selected one; `forceSel` frames it even while locked (the random
  /// unlock's highlight).
  void ChangeSelectUpdate(int ind, bool forceSel);
  void TimerUpdt();
  /// The number of unlocked skins; reports each one seen for the first time.
  int CheckAvailableItems();
  void onClickItem(int i);
  void onClickRandom() { RandomProc(); }
  /// Highlights the locked skins in turn and unlocks the pick at the last step.
  void RandomProc();
  /// The position in `items` (locked skins, ascending) of the skin to unlock.
  int GetRandomItem(const std::vector<int>& items) const;
  /// Unlocks skin `ind` for good and puts it on.
  void UnlockItem(int ind);
  void onClickClose() { Show(false); }
  /// Shows `text` for `clearAfter` seconds; a new message restarts the time.
  void WriteMessage(const std::string& text, float clearAfter);
  void ClearMessage();

  /// Number of skin buttons.
  int skinCount() const { return static_cast<int>(m_grSkins->childCount()); }
  /// The skin the ball wears: the stored one, or skin 0 (which the ball then keeps) when the
  /// stored number has no button.
  int WornSkin() const;
  Ox_ShopItem* Item(int ind) const;
  /// The preview object in button `ind`.
  GameObject* Preview(int ind) const;

 private:
  struct Place {
    Ox_Shop* instance = nullptr;
  };
  static Ox_Shop*& _instance() { return RunOwned<Place>::Get().instance; }
};
