// FireBallProc on its own: which breaks count, how the fill grows and drains, and how long a
// full meter keeps the ball in fire.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "run/fire_ball_proc.h"
#include "support/engine_fixture.h"

namespace {

// Drives a fire meter through idle, filling and fire by reporting breaks and stepping frames, then
// reads back its fill and count. Breaks arrive with no frame between them, so nothing drains while
// they add up. The frames stepped afterwards drain it, and running dry, whether from filling or
// from fire, clears the count too.
class FireMeterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    meter = CreateObject("Game")->AddComponent<FireBallProc>();
    StepFrames(1);
  }
  void Breaks(int n) {
    for (int i = 0; i < n; ++i) meter->onKillBrick();
  }
  void ExpectIdle(int count) {
    EXPECT_FALSE(meter->IsAccFire());
    EXPECT_FALSE(meter->IsFire());
    EXPECT_EQ(meter->GetFill(), 0.0f);
    EXPECT_EQ(meter->m_numKills, count);
  }

  FireBallProc* meter = nullptr;
};

TEST_F(FireMeterTest, FiveBreaksCountForNothingTheSixthOpensAtTwoSteps) {
  Breaks(5);
  ExpectIdle(5);
  Breaks(1);
  EXPECT_TRUE(meter->IsAccFire());
  EXPECT_NEAR(meter->GetFill(), 0.10f, 1e-6f);
  Breaks(1);
  EXPECT_NEAR(meter->GetFill(), 0.15f, 1e-6f);
  EXPECT_EQ(meter->m_numKills, 7);
}

TEST_F(FireMeterTest, BreakCountSurvivesTimeWhileIdle) {
  Breaks(3);
  StepSeconds(10);
  ExpectIdle(3);
  Breaks(3);
  EXPECT_TRUE(meter->IsAccFire());
  EXPECT_NEAR(meter->GetFill(), 0.10f, 1e-6f);
}

TEST_F(FireMeterTest, ReachingFullSwitchesToFireAtExactlyOne) {
  // Starts from filling just below full, so that one break would give 1.02; the fill must be held
  // at 1 for fire to last its fixed time.
  meter->m_numKills = 20;
  meter->m_accFire = true;
  meter->m_fireFill = 0.97f;
  Breaks(1);  // 0.97 + 0.05 overshoots
  EXPECT_TRUE(meter->IsFire());
  EXPECT_FALSE(meter->IsAccFire());
  EXPECT_EQ(meter->GetFill(), 1.0f);
}

TEST_F(FireMeterTest, FullMeterGivesTwoSecondsOfFireThatBreaksDoNotLengthen) {
  // The sixth break gives 0.10 and later ones 0.05, so the meter is full at about the 24th; the
  // rest are counted but add no fill.
  Breaks(30);
  ASSERT_TRUE(meter->IsFire());
  ASSERT_EQ(meter->GetFill(), 1.0f);
  StepSeconds(1);
  const float half = meter->GetFill();
  EXPECT_NEAR(half, 0.5f, 1e-4f);
  Breaks(4);
  EXPECT_EQ(meter->GetFill(), half);
  EXPECT_EQ(meter->m_numKills, 34);
  // Fire drains half the meter a second: 118 frames in all leave under 0.02, and 121 take it past
  // empty.
  StepFrames(58);  // 1.97 s in all
  EXPECT_TRUE(meter->IsFire());
  StepFrames(3);  // 2.02 s
  ExpectIdle(0);
  // The count started over: five more breaks count for nothing.
  Breaks(5);
  ExpectIdle(5);
}

TEST_F(FireMeterTest, AccumulationDrainsBackToIdleAndClearsTheCount) {
  Breaks(6);
  ASSERT_NEAR(meter->GetFill(), 0.10f, 1e-6f);
  StepFrames(10);  // 1/6 s at 0.3 per second
  EXPECT_TRUE(meter->IsAccFire());
  EXPECT_NEAR(meter->GetFill(), 0.05f, 1e-4f);
  // 21 frames are 0.35 s, which drains 0.105, more than the 0.10 held.
  StepFrames(11);  // past 1/3 s
  ExpectIdle(0);
  Breaks(5);
  ExpectIdle(5);
}

TEST_F(FireMeterTest, ResetEmptiesTheMeterInFire) {
  Breaks(30);
  ASSERT_TRUE(meter->IsFire());
  meter->Reset();
  ExpectIdle(0);
  StepFrames(1);
  ExpectIdle(0);
}

}  // namespace
