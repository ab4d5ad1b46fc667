// TimerCall: delayed calls on real time, through a pause, deferred by at least one frame, and
// dropped when they cannot run.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/time.h"
#include "services/timer_call.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// RunLater is called without an object and relies on the TimerCall component in the scene, which
// runs the action in a later frame once its wait is over. The actions only raise a counter, so it
// shows both whether a call ran and how often.
class TimerCallTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    timers = CreateObject("Timers");
    timers->AddComponent<TimerCall>();
  }

  GameObject* timers = nullptr;
  int calls = 0;
};

TEST_F(TimerCallTest, RunsOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  TimerCall::RunLater([this] { ++calls; }, 0.5f);
  // The two steps end at 0.45 s and 0.55 s, a few frames either side of the 0.5 s wait.
  StepSeconds(0.45f);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
  StepSeconds(1);
  EXPECT_EQ(calls, 1) << "a delayed call runs once";
  EXPECT_EQ(Time::time(), 0) << "game time stood still all along";
}

TEST_F(TimerCallTest, AZeroWaitRunsInALaterFrame) {
  TimerCall::RunLater([this] { ++calls; }, 0);
  // Even with no wait the action must not run inside RunLater itself.
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerCallTest, CallsWaitingWhenTheComponentGoesNeverHappen) {
  TimerCall::RunLater([this] { ++calls; }, 0.2f);
  Destroy(timers);
  StepSeconds(0.5f);
  EXPECT_EQ(calls, 0);

  LogCapture log;
  // With the component gone, the call is dropped and logged once instead of being kept for a later
  // one.
  TimerCall::RunLater([this] { ++calls; }, 0);
  StepFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Matching("TIMER: no TimerCall").size(), 1u);
}

TEST_F(TimerCallTest, DropsACallWithoutActionOrWithANegativeWait) {
  LogCapture log;
  TimerCall::RunLater(nullptr, 0.1f);
  TimerCall::RunLater([this] { ++calls; }, -0.1f);
  StepSeconds(0.5f);
  EXPECT_EQ(calls, 0);
  // Each refused call logs its own line, the only trace the null action can leave.
  EXPECT_EQ(log.Matching("TIMER:").size(), 2u);
}

}  // namespace
