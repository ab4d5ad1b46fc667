// QualitySwitcher: the one-time test of the first launch, the slow-sample threshold, the single
// drop of one level, the end of measuring, and no test on later launches.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/null_render.h"
#include "platform/render.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "services/quality_switcher.h"
#include "support/engine_fixture.h"

namespace {

class QualitySwitcherTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Ox_Stats::ResetInstance();
    Quality::SetLevel(top);
  }
  void TearDown() override {
    Quality::SetLevel(top);
    Ox_Stats::ResetInstance();
    EngineFixture::TearDown();
  }

  QualitySwitcher* Launch() {
    auto* q = CreateObject("Quality")->AddComponent<QualitySwitcher>();
    StepFrames(1);
    return q;
  }
  // Frames of `frame` seconds until `seconds` of game time have passed or `done` holds.
  template <class Pred>
  void Run(float frame, float seconds, Pred done) {
    for (float t = 0; t < seconds && !done(); t += frame) engine_->Frame(frame);
  }
  void Run(float frame, float seconds) {
    Run(frame, seconds, [] { return false; });
  }
  int TestedFlag() { return Ox_Stats::Instance().GetParamInt("quality_test", -1); }

  const int top = Quality::levelCount() - 1;
};

TEST_F(QualitySwitcherTest, CalcFPSTruncatesAndTakesAStillFrameAsFast) {
  struct Case {
    float frame;
    int32_t fps;
  };
  // 1 / 28 as a float is a hair over 1/28 s: that frame measures 27.
  const Case cases[] = {{0.0357f, 28}, {1 / 28.0f, 27}, {0.0358f, 27},
                        {0.05f, 20},   {0.3f, 3},       {0, std::numeric_limits<int32_t>::max()}};
  for (const Case& c : cases) {
    engine_->Frame(c.frame);
    EXPECT_EQ(QualitySwitcher::CalcFPS(), c.fps) << c.frame;
  }
}

TEST_F(QualitySwitcherTest, TheTenthSlowSampleLowersTheQualityOnce) {
  ASSERT_GE(Quality::levelCount(), 2);
  QualitySwitcher* q = Launch();
  EXPECT_EQ(TestedFlag(), 1) << "stored before measuring ends";
  EXPECT_TRUE(q->measuring());
  Run(0.1f, 3.5f);  // within the delay: nothing is sampled yet
  EXPECT_EQ(q->slowSamples(), 0);

  Run(0.05f, 10, [&] { return q->slowSamples() == 9; });
  ASSERT_EQ(q->slowSamples(), 9);
  EXPECT_EQ(Quality::level(), top);
  Run(0.05f, 1, [&] { return q->slowSamples() == 10; });
  EXPECT_EQ(Quality::level(), top - 1);
  EXPECT_EQ(dynamic_cast<engine::NullRender&>(Service<engine::RenderBackend>::Get()).quality(),
            top - 1);
  EXPECT_FALSE(q->measuring());
  Run(0.05f, 5);
  EXPECT_EQ(q->slowSamples(), 10);
  EXPECT_EQ(Quality::level(), top - 1);
}

TEST_F(QualitySwitcherTest, SlowMeansBelowTheMinimumAndTheLowestLevelStays) {
  struct Case {
    float frame;  // seconds
    int startLevel;
    int endLevel;
  };
  const Case cases[] = {{0.0357f, top, top}, {0.0358f, top, top - 1}, {0.05f, 0, 0}};
  for (const Case& c : cases) {
    Quality::SetLevel(c.startLevel);
    Ox_Stats::Instance().SetParam("quality_test", 0);  // 0 counts as not tested, as absent does
    QualitySwitcher* q = Launch();
    Run(c.frame, 20);
    EXPECT_EQ(Quality::level(), c.endLevel) << c.frame << " s frames";
    EXPECT_FALSE(q->measuring()) << "measuring ends after its time";
  }
}

TEST_F(QualitySwitcherTest, ALaterLaunchDoesNotMeasure) {
  Ox_Stats::Instance().SetParam("quality_test", 1);
  QualitySwitcher* q = Launch();
  EXPECT_FALSE(q->measuring());
  Run(0.1f, 20);
  EXPECT_EQ(q->slowSamples(), 0);
  EXPECT_EQ(Quality::level(), top);
  EXPECT_EQ(TestedFlag(), 1);
}

}  // namespace
