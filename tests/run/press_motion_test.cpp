// A press shows in the next drawn frame: the ball leaves the bounce from where it is drawn and
// falls at full speed, at any point of the bounce and any frame rate. The bounce itself is drawn
// where it is in every frame, including one on which a physics step ends exactly.
#include "platform/render.h"
#include "support/game_fixture.h"

namespace {

class PressMotionTest : public GameFixture {
 protected:
  float DrawnY() {
    const GameObject& ball = *mover().gameObject();
    return ball.transform()->position().y + RenderOffsetOf(ball).y;
  }
  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) game_->Frame(seconds);
  }
};

TEST_F(PressMotionTest, APressAtAnyPointOfTheBounceFallsAtFullSpeedFromTheNextFrame) {
  for (const float frame : {1 / 60.0f, 1 / 144.0f, 1 / 30.0f}) {
    // One bounce is about 0.52 s: a press at each frame of one, on the way up, at the top and
    // on the way down, meets every share of a physics step.
    const int bounce = static_cast<int>(0.53f / frame);
    for (int wait = 0; wait < bounce; ++wait) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " s, press after " << wait);
      StartGame();
      BuildOpenRoad(120);
      Frames(static_cast<int>(0.5f / frame) + wait, frame);
      const float fall = mover().m_velocity * frame;
      float last = DrawnY();
      Press();
      for (int n = 1; n <= 8; ++n) {
        Frames(1, frame);
        const float y = DrawnY();
        if (n == 1) {
          EXPECT_LT(y, last - 0.5f * fall) << "the first frame after the press";
        } else {
          EXPECT_NEAR(last - y, fall, 1e-3f) << "frame " << n << " of the descent";
        }
        last = y;
      }
      Release();
      TearDown();
    }
  }
}

TEST_F(PressMotionTest, TheBounceIsDrawnWhereItIsInEveryFrame) {
  StartGame();
  BuildOpenRoad(40);
  StepFrames(30);
  for (int n = 0; n < 62; ++n) {
    StepFrames(1);
    EXPECT_NEAR(DrawnY(), mover().BounceHeightAt(Time::time()), 1e-4f) << "frame " << n;
  }
}

}  // namespace
