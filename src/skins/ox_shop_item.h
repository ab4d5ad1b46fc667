// One skin button of the shop: a progress bar while the skin is locked, a frame once unlocked
// (the selected frame for the skin the ball wears).
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class Ox_ShopItem : public Behaviour<Ox_ShopItem> {
 public:
  Ref<GameObject> m_selected;
  Ref<GameObject> m_notSelected;
  Ref<GameObject> m_progress;
  Ref<Image> m_progressImg;  // the bar inside m_progress

  void RemapRefs(const CloneMap& map) override {
    map(m_selected);
    map(m_notSelected);
    map(m_progress);
    map(m_progressImg);
  }

  /// A locked skin: the bar filled to `f`, no frame.
  void SetProgress(float f) {
    m_progress->SetActive(true);
    m_selected->SetActive(false);
    m_notSelected->SetActive(false);
    m_progressImg->SetFillAmount(f);
  }
  /// An unlocked skin: the selected frame or the plain one.
  void SetSelected(bool sel) {
    m_progress->SetActive(false);
    m_selected->SetActive(sel);
    m_notSelected->SetActive(!sel);
  }
};
