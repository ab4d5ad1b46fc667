// Long holds and long rests on the game's own roads: a held ball breaks every figure it reaches,
// in falling order; a released one breaks nothing once it is back at rest; and whatever the
// walls did to it, the ball keeps to the road's axis, over the rings.
#include <fstream>
#include <random>
#include <string>

#include "support/game_fixture.h"
#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

class LongHoldTest : public GameFixture {
 protected:
  Rigidbody& body() { return *ball().gameObject()->GetComponent<Rigidbody>(); }
  /// The broken figures are the top of the road: none below one still standing.
  bool BrokenFromTheTop() {
    for (int i = 0; i < game().m_numKilled; ++i)
      if (Ox_Figure* figure = Figure(i); figure && !figure->IsKilled()) return false;
    return true;
  }
  /// A held ball has not got past the highest figure still standing.
  bool AboveTheNextFigure() {
    const auto& collider = *ball().gameObject()->GetComponent<SphereCollider>();
    const float lowest =
        ball().transform()->TransformPoint(collider.center()).y - collider.radius();
    return lowest > -road().m_offset * static_cast<float>(game().m_numKilled + 1);
  }
};

TEST_F(LongHoldTest, EveryFigureTheHeldBallReachesBreaksAndTheBallKeepsToTheAxis) {
  std::mt19937 random(20);
  // Mostly short, now and then long: the walls of a long hold push hardest.
  std::exponential_distribution<float> hold(1 / 0.7f), rest(1 / 1.2f);
  int holds = 0;
  for (const int level : {9, 25, 53, 61, 77}) {
    StartGame(level, level);
    for (int i = 0; i < 12; ++i) {
      const std::string where = "level " + std::to_string(level) + ", hold " + std::to_string(i);
      StepSeconds(0.2f + rest(random));
      Press();
      const int frames = static_cast<int>((0.4f + hold(random)) * 60);
      for (int f = 0; f < frames; ++f) {
        StepFrames(1);
        if (mover().isKilled() || game().m_finished) break;
        if (!mover().isStopped()) {
          ASSERT_TRUE(AboveTheNextFigure()) << where << ", " << f << " frames held";
        }
      }
      Release();
      ++holds;
      StepSeconds(0.1f);
      const int broken = game().m_numKilled;
      StepSeconds(0.4f + rest(random));
      EXPECT_EQ(game().m_numKilled, broken) << where << ": a figure broke after the release";
      EXPECT_TRUE(BrokenFromTheTop()) << where;
      EXPECT_EQ(body().position().x, 0.0f) << where;
      EXPECT_EQ(body().position().z, 0.0f) << where;
      if (mover().isKilled()) Ox_UIProc::Instance()->onClickRestart();
      if (game().m_finished) Ox_UIProc::Instance()->onClickNext();
    }
  }
  EXPECT_EQ(holds, 60);
}

TEST(LongHoldScenario, ASecondHoldAfterALongFirstOneBreaksTheFiguresUnderTheBall) {
  // A road of its own: 25 wall-free figures, then a wall every figure or few. The first hold
  // breaks 26 figures and is let go against a wall, which pushes the ball.
  TempDir dir;
  ScenarioContent content(dir / "content", R"([{"length": 60, "startEmpty": 25, "fillMain": 0,
    "sectorFill": 50, "sectorLenMin": 1, "sectorLenMax": 2, "sectorLenRandom": 3}])");
  std::ofstream(dir / "holds.txt") << "3.095 press\n4.45 release\n8.278 press\n8.695 release\n";
  const std::string trace = (dir / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --level 1 --seed 6 --ads offline --seconds 10 --data-dir " +
                    (dir / "data").string() + " --script " + (dir / "holds.txt").string() +
                    " --trace " + trace),
            0);
  std::vector<int> first, second;
  for (const Json& b : OfKind(ReadTrace(trace), "break")) {
    const double t = b["t"];
    EXPECT_TRUE(t < 4.45 + 0.1 || (t > 8.278 && t < 8.695 + 0.1)) << "a break at " << t;
    (t < 8 ? first : second).push_back(b["figure"]);
  }
  ASSERT_EQ(first.size(), 26u);
  // 0.4 s of descent from the top of a bounce reach the figures down to the next wall.
  ASSERT_GE(second.size(), 3u);
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i], 26 + static_cast<int>(i));
}

}  // namespace
