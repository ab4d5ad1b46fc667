// The start as steps: the same order whether it runs at once or a slice a frame, the work a
// step finds put right after it, and nothing after a step that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/start_steps.h"

namespace {

// Steps a, b (which adds b1 and b2), c, each noting its name in `done`.
void AddSteps(StartSteps& steps, std::vector<std::string>& done) {
  const auto note = [&done](std::string name) {
    return [&done, name] {
      done.push_back(name);
      return std::string();
    };
  };
  steps.Add(note("a"));
  steps.Add([&steps, &done, note] {
    done.push_back("b");
    steps.Add(note("b1"));
    steps.Add(note("b2"));
    return std::string();
  });
  steps.Add(note("c"));
}

const std::vector<std::string> kOrder = {"a", "b", "b1", "b2", "c"};

TEST(StartSteps, AStepsWorkComesRightAfterItAtOnceOrSliced) {
  std::vector<std::string> whole;
  StartSteps atOnce;
  AddSteps(atOnce, whole);
  EXPECT_TRUE(atOnce.RunAll());
  EXPECT_TRUE(atOnce.done());
  EXPECT_EQ(whole, kOrder);

  // A budget of nothing still runs one step a call: one call per step, then done.
  std::vector<std::string> sliced;
  StartSteps slices;
  AddSteps(slices, sliced);
  for (size_t call = 1; call <= kOrder.size(); ++call) {
    EXPECT_FALSE(slices.done()) << "before call " << call;
    EXPECT_TRUE(slices.Run(0));
    EXPECT_EQ(sliced.size(), call);
  }
  EXPECT_TRUE(slices.done());
  EXPECT_EQ(sliced, kOrder);
}

TEST(StartSteps, ASliceWithTimeLeftGoesOnToTheNextStep) {
  std::vector<std::string> done;
  StartSteps steps;
  AddSteps(steps, done);
  EXPECT_TRUE(steps.Run(3600));
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(done, kOrder);
}

TEST(StartSteps, AFailedStepEndsTheStart) {
  StartSteps steps;
  std::vector<std::string> done;
  steps.Add([] { return std::string("data/ui_layout.json: /Menu: expected an object"); });
  AddSteps(steps, done);
  EXPECT_FALSE(steps.RunAll());
  EXPECT_EQ(steps.error(), "data/ui_layout.json: /Menu: expected an object");
  EXPECT_TRUE(done.empty());
  EXPECT_FALSE(steps.Run(1)) << "it stays failed";
  EXPECT_TRUE(done.empty());
}

}  // namespace
