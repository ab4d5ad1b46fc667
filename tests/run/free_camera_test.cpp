// Ox_FPCamera and its switch: the six movement keys along the camera's own axes, the smoothed
// mouse turn with its window and limits, and the key that swaps the run camera for it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_feed.h"
#include "platform/input.h"
#include "run/free_camera_switch.h"
#include "run/ox_fp_camera.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"

namespace {

// Flies a free camera by feeding key and mouse events and running engine frames, then checks where
// it stands and looks. One fixture tests the camera alone, turned away from the world axes so that
// a move along the wrong axes shows up. The other runs a whole game and taps the toggle key to
// check how the run camera and the free one hand over. Events have to be fed before the frame that
// should see them, and keys let go after it.
constexpr float kRadToDeg = 57.29578f;

class FreeCameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The input state is shared by the whole process, so it is cleared before and after each test;
    // a key left down would otherwise move the camera in the next one.
    engine::input::Reset();
    GameObject* obj = CreateObject("Free Camera");
    obj->transform()->SetPosition({1, 2, 3});
    obj->transform()->SetEulerAngles({0, 90, 0});  // looking along +x: its axes are not the world's
    obj->AddComponent<Camera>();
    cam = obj->AddComponent<Ox_FPCamera>();
    Frame();
  }
  void TearDown() override {
    engine::input::Reset();
    EngineFixture::TearDown();
  }

  // One frame with `mouse` pixels of movement and `keys` held during it.
  void Frame(Vec2 mouse = {0, 0}, std::initializer_list<Key> keys = {}) {
    for (Key k : keys) engine::input::KeyEvent(k, true);
    engine::input::MouseMoved(mouse);
    engine_->Frame(kFrame);
    engine::input::EndFrame();
    // Released only once the frame has ended, so the camera reads the keys as held, and the next
    // call starts with none of them down.
    for (Key k : keys) engine::input::KeyEvent(k, false);
  }
  Transform& t() { return *cam->transform(); }
  // Zero looks along +z and 90 along +x, which is where the fixture starts the camera.
  float Yaw() { return std::atan2(t().forward().x, t().forward().z) * kRadToDeg; }
  // Rounding can leave a unit vector's y slightly past 1, where asin would give NaN, hence the
  // clamp.
  float Pitch() { return std::asin(std::clamp(t().forward().y, -1.0f, 1.0f)) * kRadToDeg; }

  Ox_FPCamera* cam = nullptr;
};

TEST_F(FreeCameraTest, KeysMoveAlongTheCamerasOwnAxes) {
  struct Case {
    std::initializer_list<Key> keys;
    Vec3 direction;  // in the camera's axes: right, up, forward
  };
  const Case cases[] = {
      {{Key::W}, {0, 0, 1}},         {{Key::S}, {0, 0, -1}},
      {{Key::A}, {-1, 0, 0}},        {{Key::D}, {1, 0, 0}},
      {{Key::Q}, {0, 1, 0}},         {{Key::E}, {0, -1, 0}},
      {{Key::W, Key::S}, {0, 0, 0}}, {{Key::W, Key::D, Key::Q}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const Vec3 start = t().position();
    // The axes are read before moving and hold for all 30 frames, since R is up and the camera
    // does not turn. The speed is 3 units a second on each axis and is not normalised: W, D and Q
    // together cover the full distance along all three axes.
    const Vec3 expected = start + (t().right() * c.direction.x + t().up() * c.direction.y +
                                   t().forward() * c.direction.z) *
                                      (3.0f * 30 * kFrame);
    for (int i = 0; i < 30; ++i) Frame({0, 0}, c.keys);
    EXPECT_NEAR(glm::length(t().position() - expected), 0, 1e-4f) << "case " << (&c - cases);
  }
}

TEST_F(FreeCameraTest, TheTurnIsTheMeanOfTheLastNineteenSamples) {
  Frame({0, 0}, {Key::R});   // a still sample first
  Frame({10, 0}, {Key::R});  // one unit of mouse: two degrees of raw turn
  // The samples are running angles, not steps: the 0 of the first frame and the 2 of this one
  // average to 1 degree.
  EXPECT_NEAR(Yaw(), 90 + 1, 1e-3f);
  // Still frames repeat the running angle of 2, so the window now holds one 0 and eighteen 2s: 36
  // / 19, about 1.89 degrees.
  for (int i = 0; i < 17; ++i) Frame({0, 0}, {Key::R});
  EXPECT_NEAR(Yaw(), 90 + 2.0f * 18 / 19, 1e-3f) << "19 samples: the still one is still in";
  Frame({0, 0}, {Key::R});
  EXPECT_NEAR(Yaw(), 92, 1e-3f) << "the window is trimmed to 19: the still one is gone";

  for (int i = 0; i < 30; ++i) Frame({0, 0}, {Key::R});
  EXPECT_NEAR(Yaw(), 92, 1e-3f) << "a still mouse over a full window keeps the turn";
  Frame({50, 0});  // R released: the mouse does nothing
  EXPECT_NEAR(Yaw(), 92, 1e-3f);
}

TEST_F(FreeCameraTest, TheVerticalTurnStaysWithinItsLimits) {
  float highest = 0, lowest = 0;
  // Far more frames than the 19 samples averaged, so the smoothed pitch has time to settle on the
  // limit. Keeping the maximum checks both that 60 is reached and that it is not passed on the
  // way.
  for (int i = 0; i < 120; ++i) {
    Frame({0, 80}, {Key::R});
    highest = std::max(highest, Pitch());
  }
  // Twice as many frames, as the turn now has to cross from +60 down to -60.
  for (int i = 0; i < 240; ++i) {
    Frame({0, -80}, {Key::R});
    lowest = std::min(lowest, Pitch());
  }
  EXPECT_NEAR(highest, 60, 0.01f);
  EXPECT_NEAR(lowest, -60, 0.01f);
}

TEST_F(FreeCameraTest, ASingleAxisIgnoresTheOther) {
  cam->axes = Ox_FPCamera::RotationAxes::MouseX;
  for (int i = 0; i < 5; ++i) Frame({0, 30}, {Key::R});
  EXPECT_NEAR(Pitch(), 0, 1e-3f);
  EXPECT_NEAR(Yaw(), 90, 1e-3f);
}

TEST(FreeCameraClampTest, ClampAngleTakesTheRemainderThenTheLimits) {
  struct Case {
    float angle, min, max, want;
  };
  // Both steps show here: 725 loses two full turns and gives 5, 100 is only limited to 60, and
  // -420 becomes -60, which is just on the limit.
  const Case cases[] = {{370, -360, 360, 10}, {-370, -360, 360, -10}, {725, -360, 360, 5},
                        {100, -60, 60, 60},   {-420, -60, 60, -60},   {30, -60, 60, 30}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Ox_FPCamera::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

class FreeCameraSwitchTest : public GameFixture {
 protected:
  void Tap(Key key) {
    engine::input::KeyEvent(key, true);
    StepFrames(1);
    engine::input::KeyEvent(key, false);
    // This second frame runs with the key up, so that the next tap counts as a new press.
    StepFrames(1);
  }
};

TEST_F(FreeCameraSwitchTest, TheKeySwapsCamerasAndTheFreeOneKeepsItsPlace) {
  StartGame();
  auto* toggle = game().m_camera->GetComponentInChildren<FreeCameraSwitch>();
  ASSERT_TRUE(toggle && toggle->m_runCamera && toggle->m_freeCamera);
  Camera& run = *toggle->m_runCamera;
  GameObject& freeObj = *toggle->m_freeCamera;
  EXPECT_FALSE(freeObj.activeSelf());

  Tap(toggle->m_toggleKey);
  ASSERT_TRUE(freeObj.activeSelf());
  EXPECT_FALSE(run.enabled());
  EXPECT_NEAR(glm::length(freeObj.transform()->position() - run.transform()->position()), 0, 1e-4f);
  EXPECT_EQ(freeObj.GetComponent<Camera>()->fieldOfView, run.fieldOfView);

  const Vec3 runAt = run.transform()->localPosition();
  const Vec3 start = freeObj.transform()->position();
  engine::input::KeyEvent(Key::W, true);
  StepSeconds(0.5f);
  engine::input::KeyEvent(Key::W, false);
  const Vec3 flownTo = freeObj.transform()->position();
  // Half a second at 3 units a second is 1.5; the tolerance allows for about one frame of travel,
  // 0.05.
  EXPECT_NEAR(glm::length(flownTo - start), 1.5f, 0.06f);
  EXPECT_EQ(run.transform()->localPosition(), runAt) << "the run camera stays put in its rig";

  Tap(toggle->m_toggleKey);
  EXPECT_FALSE(freeObj.activeSelf());
  EXPECT_TRUE(run.enabled());
  Tap(toggle->m_toggleKey);
  EXPECT_EQ(freeObj.transform()->position(), flownTo) << "a second switch goes back where it was";
}

}  // namespace
