/*
 * Checks what engine frames do to physics steps, game time, real time, routines and named calls,
 * and how the random generator replays. The timing tests put a Ticker or Host on an object, start
 * waits or calls that write to locals of the test, then move time with StepSeconds or StepFrames
 * and read those locals. The random test steps no frames and works on the generator's state alone.
 */
#include <vector>

#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace {

class Ticker : public Behaviour<Ticker> {
 public:
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

class Host : public Behaviour<Host> {};

// The coroutine holds done by reference and writes it only after the wait, so the flag must
// outlive the routine or its cancellation.
Routine WaitThenMark(bool realTime, float seconds, bool& done) {
  if (realTime)
    co_await WaitRealSeconds(seconds);
  else
    co_await WaitSeconds(seconds);
  done = true;
}

using TimeTest = EngineFixture;

TEST_F(TimeTest, FiftyPhysicsStepsPerSecondAtAnyFrameRate) {
  auto* t = CreateObject("t")->AddComponent<Ticker>();
  StepSeconds(1.0f);
  EXPECT_EQ(t->fixedSteps, 50);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  auto* t = CreateObject("t")->AddComponent<Ticker>();
  auto* host = CreateObject("h")->AddComponent<Host>();
  bool game = false, real = false, invoked = false;
  host->StartRoutine(WaitThenMark(false, 0.5f, game));
  host->StartRoutine(WaitThenMark(true, 0.5f, real));
  host->Invoke("later", 0.5f, [&] { invoked = true; });
  Time::SetTimeScale(0);
  StepSeconds(1.0f);
  EXPECT_EQ(t->fixedSteps, 0);
  EXPECT_FALSE(game);
  EXPECT_FALSE(invoked);
  EXPECT_TRUE(real);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-3);
  Time::SetTimeScale(1);
  // The frozen second counted for nothing, so the whole 0.5 s is still to run here.
  StepSeconds(0.6f);
  EXPECT_TRUE(game);
  EXPECT_TRUE(invoked);
}

TEST_F(TimeTest, ZeroWaitStillDefersToALaterFrame) {
  auto* host = CreateObject("h")->AddComponent<Host>();
  bool done = false;
  host->StartRoutine(WaitThenMark(true, 0, done));
  EXPECT_FALSE(done);
  StepFrames(1);
  EXPECT_TRUE(done);
}

TEST_F(TimeTest, NamedCallsRepeatAndCancel) {
  auto* host = CreateObject("h")->AddComponent<Host>();
  int ticks = 0, once = 0;
  host->InvokeRepeating("tick", 0.1f, 0.2f, [&] { ++ticks; });
  host->Invoke("once", 0.3f, [&] { ++once; });
  EXPECT_TRUE(host->IsInvoking("tick"));
  StepSeconds(0.55f);  // 0.1, 0.3, 0.5
  EXPECT_EQ(ticks, 3);
  host->CancelInvoke("tick");
  EXPECT_FALSE(host->IsInvoking("tick"));
  // Without the cancel, five more ticks (0.7 to 1.5) would fall in this second.
  StepSeconds(1.0f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);
}

TEST_F(TimeTest, CallsAndRoutinesDieWithTheirObject) {
  GameObject* obj = CreateObject("h");
  auto* host = obj->AddComponent<Host>();
  bool done = false, invoked = false;
  host->StartRoutine(WaitThenMark(false, 0.2f, done));
  host->Invoke("x", 0.2f, [&] { invoked = true; });
  Destroy(obj);
  StepSeconds(0.5f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(invoked);
}

TEST_F(TimeTest, RoutinesStopWhenTheirObjectIsDeactivated) {
  GameObject* obj = CreateObject("h");
  auto* host = obj->AddComponent<Host>();
  bool done = false;
  host->StartRoutine(WaitThenMark(false, 0.2f, done));
  obj->SetActive(false);
  // Switched back on before any frame runs: a routine that was merely paused would finish in the
  // 0.5 s below.
  obj->SetActive(true);
  StepSeconds(0.5f);
  EXPECT_FALSE(done);
}

TEST_F(TimeTest, RandomRangesAndSeedReplay) {
  Random::SetSeed(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);

  // The seed must stand for the generator's present point: getting back the 42 from above would
  // replay the first draws, not a and b.
  const int32_t saved = Random::GetSeed();
  const float a = Random::Value();
  const int b = Random::Range(0, 1000);
  Random::SetSeed(saved);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
