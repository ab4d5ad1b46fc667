// The main menu and the rate-us prompt.
#pragma once

#include "screens/ox_window.h"

class Ox_MainMenu : public WindowBehaviour<Ox_MainMenu> {
 public:
  const char* windowName() const override { return "Ox_MainMenu"; }
};

class Ox_RateUS : public WindowBehaviour<Ox_RateUS> {
 public:
  const char* windowName() const override { return "Ox_RateUS"; }
  /// Once per install: from the remote level on, or at once when forced.
  bool CanShow(bool force) const;
  /// Marks the prompt as shown for good.
  void onShowWnd() override;
};
