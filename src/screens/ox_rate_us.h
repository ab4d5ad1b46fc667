// The rate-us prompt, shown at most once per install: five stars, a rate button that reports the
// rating, and a close button.
#pragma once

#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_RateUS : public WindowBehaviour<Ox_RateUS> {
 public:
  Ref<GameObject> m_stars;  // its direct children are stars 1, 2, ... in order
  Ref<GameObject> m_core;   // the prompt's panel
  Ref<Button> m_btnRateUs;  // pressable once a star is chosen
  int m_starsRate = 0;

  const char* windowName() const override { return "Ox_RateUS"; }
  void RemapRefs(const CloneMap& map) override;
  /// Shows the stars chosen so far and whether the rate button can be pressed.
  void Awake() override;

  /// Once per install: from the remote level on, or at once when forced.
  bool CanShow(bool force) const;
  /// Marks the prompt as shown for good.
  void onShowWnd() override;
  /// Chooses `num` stars (1 for the first).
  void onClickRate(int num);
  /// Lights stars 1 to `num` and dims the others.
  void EnableStars(int num);
  /// Closes the prompt and reports the rating; no store page is opened.
  void onClickRateUS();
  void onClickClose() { Show(false); }

 private:
  void ShowRatePressable(bool pressable);
};
