// What the simulated second network puts on screen: a full-screen test ad card over everything
// and a test banner strip at the bottom. Both are ordinary UI widgets on canvases of their own,
// so any UI renderer draws them and the input layer hit-tests them like the game's windows.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {

/// On the root of a view; tells the network when the scene takes the view away (a scene torn
/// down under a showing ad).
class TestAdView : public Behaviour<TestAdView> {
 public:
  std::function<void()> onDestroyed;
  Ref<Text> status;  // the card's line under the title: countdown, reward earned

  void OnDestroy() override;
};

enum class TestAdKind { Interstitial, Rewarded };

/// Handler names of the views' buttons, as scripts click them ("T click onClickCloseAd").
inline constexpr const char* kCloseAdHandler = "onClickCloseAd";
inline constexpr const char* kClickAdHandler = "onClickAd";
inline constexpr const char* kClickBannerHandler = "onClickBanner";

/// Builds the card in the current scene: a dimmed screen that takes every press, the "Test ad"
/// panel (a click on it calls `onClick`) and a close button (calls `onClose`). The caller owns
/// the object: hide and destroy it when the ad closes.
TestAdView* BuildTestAdCard(TestAdKind kind, std::function<void()> onClose,
                            std::function<void()> onClick);
/// Builds the banner strip along the bottom (or top) edge; a click on it calls `onClick`.
TestAdView* BuildTestBanner(bool top, std::function<void()> onClick);

/// Hides the view at once (its buttons stop taking clicks this frame) and destroys it at the
/// end of the frame.
void RemoveTestAdView(TestAdView* view);

}  // namespace engine
