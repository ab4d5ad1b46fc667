// The effect runner: queue order, blocking and parallel effects, the easing coefficient.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "effects/effects_fixture.h"

namespace {

using EffectRunnerTest = EffectsFixture;

struct Queued {
  const char* name;
  float time;
  // True lets the effect behind this one start in the same frame; false holds back everything
  // behind it until this one has ended.
  bool next;
  const char* startsWhenEnds;  // the effect whose last frame is this one's first; null: at once
};

struct QueueCase {
  const char* title;
  std::vector<Queued> queue;
  friend void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.title; }
};

class EffectRunnerQueueTest : public EffectsFixture,
                              public ::testing::WithParamInterface<QueueCase> {};

TEST_P(EffectRunnerQueueTest, EffectsStartWhenTheBlockingOneAheadEnds) {
  for (const Queued& q : GetParam().queue) AddProbe(q.name, q.time, q.next);
  RunUntilIdle();
  const float firstFrame = samples.front().time;
  // Filled in queue order, so startsWhenEnds may only name an effect listed earlier; at() throws
  // for any other. Names must also be unique within a case, since the samples are told apart by
  // name.
  std::map<std::string, float> endTime;
  for (const Queued& q : GetParam().queue) {
    SCOPED_TRACE(q.name);
    const auto run = Of(q.name);
    ASSERT_FALSE(run.empty());
    const float start = run.front().time;
    // Exact equality is meant: both samples carry the time of the same frame, so even one frame's
    // gap between an end and the next start fails.
    EXPECT_EQ(start, q.startsWhenEnds ? endTime.at(q.startsWhenEnds) : firstFrame);
    // An effect without duration is already at its end in its first update, with coefficient 1, so
    // the zero start applies to the others only.
    if (q.time > 0) {
      EXPECT_EQ(run.front().coeff, 0.0f);
    }
    // One update a frame; only the last one is at the end, and lands exactly on 1.
    for (size_t i = 0; i + 1 < run.size(); ++i) {
      EXPECT_FALSE(run[i].end);
      EXPECT_NEAR(run[i + 1].time - run[i].time, kFrame, 1e-4f);
    }
    EXPECT_TRUE(run.back().end);
    EXPECT_EQ(run.back().coeff, 1.0f);
    const float lasted = run.back().time - start;
    // A duration is rounded up to whole frames, so an effect never ends early and overruns by less
    // than one frame. The small slack is for the rounding of summed frame times.
    EXPECT_GE(lasted, q.time - 1e-4f);
    EXPECT_LT(lasted, q.time + kFrame);
    endTime[q.name] = run.back().time;
  }
  // The queue empties in the frame of the last update.
  float last = 0;
  for (const auto& [name, t] : endTime) last = std::max(last, t);
  EXPECT_EQ(last, Time::time());
}

// In RunOfParallels a and b let the next one through, so a, b and c share the first frame. c
// blocks, so d starts when c ends at 0.1 s, while b and a run on to 0.2 and 0.3 s. A flag concerns
// only what is behind it: in BlockingHoldsParallel the parallel b still waits for a.
INSTANTIATE_TEST_SUITE_P(
    Queues, EffectRunnerQueueTest,
    ::testing::Values(
        QueueCase{"TwoBlocking", {{"a", 0.1f, false, nullptr}, {"b", 0.15f, false, "a"}}},
        QueueCase{"BlockingHoldsParallel", {{"a", 0.1f, false, nullptr}, {"b", 0.1f, true, "a"}}},
        QueueCase{
            "ParallelRunsWithNextBlocking",
            {{"a", 0.5f, true, nullptr}, {"b", 0.1f, false, nullptr}, {"c", 0.1f, false, "b"}}},
        QueueCase{"RunOfParallels",
                  {{"a", 0.3f, true, nullptr},
                   {"b", 0.2f, true, nullptr},
                   {"c", 0.1f, false, nullptr},
                   {"d", 0.1f, false, "c"}}},
        QueueCase{"ZeroDurationEndsInItsFirstFrame",
                  {{"a", 0.0f, false, nullptr}, {"b", 0.1f, false, "a"}}}),
    [](const auto& test) { return std::string(test.param.title); });

TEST_F(EffectRunnerTest, HasEffectsAndBackEffectFollowTheQueue) {
  EXPECT_FALSE(proc->HasEffects());
  EXPECT_EQ(proc->BackEffect(), nullptr);
  AddProbe("a", 0.1f, false);
  Probe* b = AddProbe("b", 0.1f, false);
  EXPECT_TRUE(proc->HasEffects());
  EXPECT_EQ(proc->BackEffect(), b);
  RunUntilIdle();  // fails if HasEffects dropped early or never
  EXPECT_EQ(proc->BackEffect(), nullptr);
}

TEST_F(EffectRunnerTest, EffectActsOnTheRunnersObjectWhateverTargetWasSet) {
  GameObject* other = CreateObject("other");
  auto fx = std::make_unique<FxScale>(1.0f, 3.0f, 0.1f, false);
  fx->SetTargetObj(other);
  proc->AddEffect(std::move(fx));
  RunUntilIdle();
  // Queuing the effect replaces the target set by hand, so the runner's own object is scaled and
  // the other keeps its scale.
  EXPECT_EQ(obj->transform()->localScale(), Vec3(3.0f));
  EXPECT_EQ(other->transform()->localScale(), Vec3(1.0f));
}

TEST_F(EffectRunnerTest, TargetNameFindsADirectChildOnly) {
  GameObject* core = CreateObject("core", obj);
  CreateObject("deep", CreateObject("holder", obj));
  Probe* fx = AddProbe("a", 1, false);
  EXPECT_EQ(fx->GetTargetObj(), obj);
  fx->SetTargetObjName("core");
  EXPECT_EQ(fx->GetTargetObj(), core);
  fx->SetTargetObjName("deep");
  // A name that matches no direct child gives null, not the runner's object, even though a
  // grandchild has that name.
  EXPECT_EQ(fx->GetTargetObj(), nullptr);
  // A child that appears later is found by the next lookup.
  GameObject* late = CreateObject("deep", obj);
  EXPECT_EQ(fx->GetTargetObj(), late);
}

TEST_F(EffectRunnerTest, CoefficientIsZeroBeforeStartAndForAnUnsetDuration) {
  Probe waiting("w", 1.0f, false, &samples);
  EXPECT_EQ(waiting.GetCoeff(), 0.0f);
  EXPECT_FALSE(waiting.IsEnd());
  // A negative duration counts as not set. Even once started and with ten frames gone by, the
  // coefficient stays 0.
  Probe unset("u", -1.0f, false, &samples);
  unset.Start();
  StepFrames(10);
  EXPECT_EQ(unset.GetCoeff(), 0.0f);
}

TEST_F(EffectRunnerTest, TimeSpentInactiveCountsTowardsTheDuration) {
  proc->AddEffect<FxScale>(1.0f, 2.0f, 0.5f, false);
  StepFrames(1);
  obj->SetActive(false);
  StepSeconds(1);
  EXPECT_EQ(obj->transform()->localScale(), Vec3(1.0f));
  obj->SetActive(true);
  StepFrames(1);
  // Progress comes from the game time since the start, not from counting updates. More than the
  // 0.5 s passed while the object was inactive, so the first update after it lands on the end
  // value.
  EXPECT_EQ(obj->transform()->localScale(), Vec3(2.0f));
  EXPECT_FALSE(proc->HasEffects());
}

TEST_F(EffectRunnerTest, ClearEffectsStopsWhereTheLastUpdateLeftTheObject) {
  proc->AddEffect<FxMove>(Vec3(0, 1, 0), 1.0f, false);
  AddProbe("behind", 0.1f, false);
  StepSeconds(0.5f);
  const Vec3 reached = obj->transform()->localPosition();
  // The first of the 30 frames is the starting one, so a linear move would be at 29 / 60 = 0.48.
  // Being past 0.5 shows the ease-out.
  EXPECT_GT(reached.y, 0.5f);
  proc->ClearEffects();
  EXPECT_FALSE(proc->HasEffects());
  StepSeconds(1);
  // Clearing neither finishes the move nor takes it back, and the waiting effect is dropped
  // without a single update.
  EXPECT_EQ(obj->transform()->localPosition(), reached);
  EXPECT_TRUE(Of("behind").empty());
}

// Clears its own runner from inside its update, as code reached through it might.
class ClearsItsQueue : public Ox_Effect {
 public:
  // The true flag matters: the effect behind would normally start in this same frame, so its empty
  // log shows that the runner stops the step after the clear.
  explicit ClearsItsQueue(Ox_EffectProc* proc) : Ox_Effect(1.0f, true), proc_(proc) {}
  void Update() override {
    proc_->ClearEffects();
    // The runner must keep a cleared effect alive until its Update has returned; destroying it
    // inside ClearEffects would make this a write to freed memory.
    fxName = "still alive";  // touches this effect after the clear
  }

 private:
  Ox_EffectProc* proc_;
};

TEST_F(EffectRunnerTest, ClearingFromInsideAnEffectEndsTheStep) {
  proc->AddEffect<ClearsItsQueue>(proc);
  AddProbe("behind", 0.1f, false);
  StepFrames(2);
  EXPECT_FALSE(proc->HasEffects());
  EXPECT_TRUE(Of("behind").empty());
}

TEST_F(EffectRunnerTest, CopyOfAnObjectStartsWithAnEmptyQueue) {
  proc->AddEffect<FxMove>(Vec3(0, 1, 0), 0.2f, false);
  GameObject* copy = Instantiate(obj);
  ASSERT_NE(copy->GetComponent<Ox_EffectProc>(), nullptr);
  // The queue belongs to the one runner: the copy gets the component but none of its effects, and
  // the original's queue is left as it was.
  EXPECT_FALSE(copy->GetComponent<Ox_EffectProc>()->HasEffects());
  EXPECT_TRUE(proc->HasEffects());
  RunUntilIdle();
  EXPECT_EQ(copy->transform()->localPosition(), Vec3(0));
}

}  // namespace
