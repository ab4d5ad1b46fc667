// One skin button of the shop: a progress bar while the skin is locked, a frame once unlocked
// (the selected frame for the skin the ball wears). A locked skin's preview is greyed and
// carries a lock, so locked and unlocked skins never look alike.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class Ox_ShopItem : public Behaviour<Ox_ShopItem> {
 public:
  Ref<GameObject> m_selected;
  Ref<GameObject> m_notSelected;
  Ref<GameObject> m_progress;
  Ref<Image> m_progressImg;  // the bar inside m_progress
  Ref<GameObject> m_lock;    // the lock badge

  void RemapRefs(const CloneMap& map) override;

  /// A locked skin: the bar filled to `f`, no frame, greyed, with its lock.
  void SetProgress(float f);
  /// An unlocked skin: the selected frame or the plain one, in full colour.
  void SetSelected(bool sel);
  bool isGreyed() const { return m_greyed; }

 private:
  void ShowLocked(bool locked);

  bool m_greyed = false;
  std::vector<Color> m_colours;  // the meshes' own colours while greyed, in tree order
};
