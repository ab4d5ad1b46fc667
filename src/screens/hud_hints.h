// What the display says before the player knows the game: the score stays off the menu (a 0
// there says nothing), and on the first levels a "hold" hint with a pressing fingertip waits
// for the run's first press.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class Ox_UIProc;

class HudHints : public Behaviour<HudHints> {
 public:
  Ref<Ox_UIProc> m_ui;
  Ref<GameObject> m_score;
  Ref<GameObject> m_hint;   // the hint's text and its touch
  Ref<GameObject> m_touch;  // the fingertip, pressing in
  Ref<Image> m_ripple;      // a ring spreading from the fingertip
  int m_levels = 3;         // levels up to this one show the hint

  void RemapRefs(const CloneMap& map) override;
  void Update() override;
  /// The play area was pressed: the hint has done its job for this run.
  void OnPress() { m_pressed = true; }

 private:
  void Animate();

  bool m_pressed = false;
  float m_age = 0;
};
