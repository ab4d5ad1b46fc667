// The camera follows every drawn frame of a descent: from the first frame after a press, at any
// point of the bounce, and on over the last figures, where it eases to a rest instead of
// stopping dead.
#include "platform/render.h"
#include "support/game_fixture.h"

namespace {

class CameraFollowTest : public GameFixture {
 protected:
  /// Where the camera is drawn this frame.
  float DrawnY() {
    const GameObject& rig = *game().m_camera;
    return rig.transform()->position().y + RenderOffsetOf(rig).y;
  }
};

TEST_F(CameraFollowTest, APressAtAnyPointOfTheBounceMovesTheCameraFromTheNextFrame) {
  // A bounce lasts about 31 frames: presses at every third frame of one cover its phases.
  for (int wait = 30; wait < 62; wait += 3) {
    SCOPED_TRACE(wait);
    StartGame();
    BuildOpenRoad(120);
    StepFrames(wait);
    float last = DrawnY();
    Press();
    for (int frame = 1; frame <= 30; ++frame) {
      StepFrames(1);
      const float y = DrawnY();
      EXPECT_LT(y, last - 1e-4f) << "frame " << frame << " of the descent";
      last = y;
    }
    Release();
    TearDown();
  }
}

TEST_F(CameraFollowTest, OverTheLastFiguresTheCameraEasesToARest) {
  StartGame();
  BuildOpenRoad(40);
  StepFrames(30);
  Press();
  float last = DrawnY(), lastMove = 0;
  int eased = 0;
  while (!game().m_finished) {
    ASSERT_LT(game().Instance()->m_numKilled, 41);
    StepFrames(1);
    const float y = DrawnY();
    const float move = last - y;
    EXPECT_GT(move, 0) << game().m_numKilled << " figures broken";
    if (game().m_numBricks - game().m_numKilled <= 2) {
      // Slowing down, never a jump to a standstill.
      EXPECT_GT(move, 0.5f * lastMove)
          << game().m_numKilled << " figures broken, " << move << " after " << lastMove;
      ++eased;
    }
    last = y;
    lastMove = move;
  }
  EXPECT_GT(eased, 0);
}

}  // namespace
