// What the rest of the game asks of advertising, at its own moments. The ad classes (the
// policy, the show scripts, the mediation adapter, the banners) stay behind these calls; only
// the scene that builds them names them.
#pragma once

#include "platform/signal.h"

namespace ad_requests {

/// The ad start-up: every kind; the banner at once when `showBanner`.
void Start(bool showBanner);
/// The bottom banner, asked for unless one is up already.
void ShowBannerOnce();
/// The level-end interstitial, paced by the ad policy.
void LevelEnd();
/// The interstitial that every few presses of Next or of Restart bring.
void NextClicked();
void RestartClicked();
/// A rewarded video that pays for continuing the crashed run; false when the scene has no
/// rewarded videos.
bool ContinueByVideo();
/// Raised when an ad opens and when it closes; the argument is true for a rewarded video.
Signal<bool>& AdShown();
Signal<bool>& AdHidden();

}  // namespace ad_requests
