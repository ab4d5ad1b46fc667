// CameraScaler: the sides and ratio of the screen in either orientation, the three notched
// phones, and the wider view on tall screens only.
#include <gtest/gtest.h>

#include "engine/device/headless_device.h"
#include "platform/render.h"
#include "services/camera_scaler.h"
#include "support/engine_fixture.h"

namespace {

// Screen sizes are written into a headless device, and CameraScaler is asked about them or added
// to a camera. Its queries follow the device at each call, so one test can go through many sizes.
// The field of view is settled while the component is being added, so each size there gets a new
// camera.
class CameraScalerTest : public EngineFixture {
 protected:
  void SetScreen(int width, int height) { device.config().screen = {width, height, 400}; }

  engine::HeadlessDevice device;
  // Declared after the device, so it is destroyed first and the service never outlives what it
  // refers to.
  ScopedService<Device> deviceScope{device};
};

TEST_F(CameraScalerTest, ScreenAnswersCompareSidesBySize) {
  struct Case {
    int w, h;
    bool x, xr, xsMax;
  };
  // The phones are matched by exact size: 1125 x 2437 is one pixel off and counts as none of them.
  const Case cases[] = {
      {1125, 2436, true, false, false},  {2436, 1125, true, false, false},
      {828, 1792, false, true, false},   {1242, 2688, false, false, true},
      {1080, 1920, false, false, false}, {1125, 2437, false, false, false},
  };
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    // Width means the shorter side, so 2436 x 1125 still gives 1125 and 2436.
    EXPECT_EQ(CameraScaler::ScreenWidth(), std::min(c.w, c.h));
    EXPECT_EQ(CameraScaler::ScreenHeight(), std::max(c.w, c.h));
    EXPECT_EQ(CameraScaler::isIPhoneX(), c.x) << c.w << "x" << c.h;
    EXPECT_EQ(CameraScaler::isIPhoneXR(), c.xr) << c.w << "x" << c.h;
    EXPECT_EQ(CameraScaler::isIPhoneXSMax(), c.xsMax) << c.w << "x" << c.h;
    EXPECT_EQ(CameraScaler::isIPhoneXSeries(), c.x || c.xr || c.xsMax) << c.w << "x" << c.h;
  }
}

TEST_F(CameraScalerTest, OnlyTallScreensWidenTheView) {
  struct Case {
    int w, h;
    float fieldOfView;
  };
  const Case cases[] = {
      {1080, 1920, 55},              // 0.5625
      {1080, 2160, 69},              // 0.5
      {2160, 1080, 69},              // the same screen turned
      {550, 1000, 69},               // exactly 0.55
      {1000, 1000, 55}, {0, 0, 55},  // a minimised window has no shape to fit
  };
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    GameObject* obj = CreateObject("Camera");
    // The starting angle must be set before the scaler is added; set afterwards, it would
    // overwrite the widened view.
    obj->AddComponent<Camera>()->fieldOfView = 55;
    obj->AddComponent<CameraScaler>();
    // Exact comparison works because 55 and 69 are whole numbers that a float holds exactly.
    EXPECT_EQ(obj->GetComponent<Camera>()->fieldOfView, c.fieldOfView) << c.w << "x" << c.h;
  }
  SetScreen(1080, 1920);
  EXPECT_FLOAT_EQ(CameraScaler::ScreenRatio(), 0.5625f);
}

}  // namespace
