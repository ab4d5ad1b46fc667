/*
 * Measures the screen independently of orientation and widens the camera's view once, at Awake,
 * when the screen is tall. The two sides feed the ratio, and the phone checks compare both sides
 * exactly.
 */
#include "services/camera_scaler.h"

#include <algorithm>
#include <cassert>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

bool ScreenIs(int shortSide, int longSide) {
  return CameraScaler::ScreenWidth() == shortSide && CameraScaler::ScreenHeight() == longSide;
}

}  // namespace

int CameraScaler::ScreenWidth() {
  return std::min(Screen::width(), Screen::height());
}

int CameraScaler::ScreenHeight() {
  return std::max(Screen::width(), Screen::height());
}

float CameraScaler::ScreenRatio() {
  const int longSide = ScreenHeight();
  // A screen without a size gives 0 instead of a division by zero, and Awake takes that 0 as a
  // reason to leave the camera alone.
  return longSide > 0 ? static_cast<float>(ScreenWidth()) / static_cast<float>(longSide) : 0.0f;
}

bool CameraScaler::isIPhoneX() {
  return ScreenIs(1125, 2436);
}
bool CameraScaler::isIPhoneXR() {
  return ScreenIs(828, 1792);
}
bool CameraScaler::isIPhoneXSMax() {
  return ScreenIs(1242, 2688);
}
bool CameraScaler::isIPhoneXSeries() {
  return isIPhoneX() || isIPhoneXR() || isIPhoneXSMax();
}

void CameraScaler::Awake() {
  const float ratio = ScreenRatio();
  // 1125 / 2436 is about 0.46, so the view widens; 1080 / 1920 is 0.5625, above 0.55, so it does
  // not.
  if (ratio <= 0 || ratio > kTallRatio) return;
  auto* camera = gameObject()->GetComponent<Camera>();
  assert(camera && "CameraScaler: put it on the camera's object");
  if (!camera) {
    LogWarning("CAMERA", "CameraScaler on '" + gameObject()->name() + "' finds no camera");
    return;
  }
  camera->fieldOfView = kTallFieldOfView;
}
