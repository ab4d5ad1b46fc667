// Nothing breaks without a press: after every release the ball springs back under the deepest
// broken figure and bounces there clear of the next one, whatever the figure's shape and size
// and wherever the release falls between two physics steps.
#include "support/game_fixture.h"

namespace {

// At each physics step, before it runs: the figures broken by the steps before.
class BreakProbe : public Behaviour<BreakProbe> {
 public:
  int steps = 0;
  int killedBefore = 0;
  void FixedUpdate() override {
    ++steps;
    killedBefore = Ox_Game::Instance()->m_numKilled;
  }
};

class ReleaseTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ReleaseTest, NothingBreaksWhileTheScreenIsUp) {
  StartGame(GetParam());
  BuildOpenRoad(300);
  auto* probe = ball().gameObject()->AddComponent<BreakProbe>();
  // Presses long enough to break a few figures and rests of uneven length, so that releases
  // and landings fall at every phase of the 0.02 s physics step against the 1/60 s frame.
  constexpr int kHold[] = {8, 11, 9, 14, 10, 12, 8, 13};
  constexpr int kRest[] = {11, 17, 23, 31, 14, 41, 9, 26, 19};
  int releases = 0, freeBreaks = 0;
  for (int i = 0; i < 48 && game().m_numKilled < 250; ++i) {
    Press();
    StepFrames(kHold[i % std::size(kHold)]);
    Release();
    // Contacts are found at the start of a step, where the steps before left the ball: the
    // first step after the release still reports where the press took it.
    const int releasedAt = probe->steps;
    int killed = -1;
    for (int f = 0; f < kRest[i % std::size(kRest)]; ++f) {
      StepFrames(1);
      if (killed < 0 && probe->steps >= releasedAt + 2) killed = probe->killedBefore;
    }
    ++releases;
    if (killed >= 0 && game().m_numKilled != killed) ++freeBreaks;
  }
  EXPECT_FALSE(mover().isKilled());
  EXPECT_GT(game().m_numKilled, releases) << "the presses break figures";
  EXPECT_EQ(freeBreaks, 0) << "of " << releases << " releases on level " << GetParam();
}

// Every figure shape, each at its level's sizes.
INSTANTIATE_TEST_SUITE_P(Shapes, ReleaseTest, ::testing::Range(1, 9));

}  // namespace
