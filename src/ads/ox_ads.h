// The ad policy: which ads the game asks for and when, and the notifications that an ad opened
// or closed (sound is muted while one is up). No ad network is connected yet: requests are
// noted in the trace and nothing is ever shown, so no notification is raised.
#pragma once

#include "platform/signal.h"

enum class ADType { All, Banner, Interstitial, Rewarded, None };

class Ox_ADs {
 public:
  /// Raised with `rewarded` when an ad opens and when it closes.
  static inline Signal<bool> _AdShown;
  static inline Signal<bool> _AdHidden;

  static void Init(ADType type, bool showBannerAuto);
  static bool HasBanner() { return false; }
  static void ShowBanner(bool top);
  /// Tries the paced interstitial; false when none was shown.
  static bool ShowInterstitialAuto();
};
