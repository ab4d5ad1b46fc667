// CameraScaler: a wider view on tall, narrow screens, and what the game asks about the screen:
// its short and long side and whether it is one of the notched phones the banner strip knows.
// The sides are compared by size, so the answers do not depend on the orientation.
#pragma once

#include "platform/scene.h"

class CameraScaler : public Behaviour<CameraScaler> {
 public:
  /// Field of view, in degrees, that keeps the road's width in view on tall screens.
  static constexpr float kTallFieldOfView = 69;
  /// Short side / long side at or below which a screen counts as tall (about 18 : 10).
  static constexpr float kTallRatio = 0.55f;

  /// On a tall screen, sets the own camera's vertical field of view to kTallFieldOfView;
  /// otherwise the camera keeps its configured one. Needs a camera on its own object.
  void Awake() override;

  /// The screen's shorter side in pixels.
  static int ScreenWidth();
  /// The screen's longer side in pixels.
  static int ScreenHeight();
  /// ScreenWidth / ScreenHeight; 0 while the screen has no size (a minimised window).
  static float ScreenRatio();
  static bool isIPhoneX();      // 1125 x 2436
  static bool isIPhoneXR();     // 828 x 1792
  static bool isIPhoneXSMax();  // 1242 x 2688
  static bool isIPhoneXSeries();
};
