/*
 * Plays the built game headless with its own autoplay and judges the run by the trace it leaves.
 * Each test keeps content, saved data and trace in a temporary directory of its own, so no
 * progress carries over between tests. One compares the final state line with the saved store, the
 * other starts at level 99 to cross level 100.
 */
#include "engine/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

TEST(AutoplayScenario, BotPlaysLevelsInARowAndTheStoreAgreesWithTheTrace) {
  TempDir dir;
  ScenarioContent content(dir / "content");
  const std::string trace = (dir / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --autoplay --seconds 600 --data-dir " + (dir / "data").string() +
                    " --trace " + trace),
            0);
  const std::vector<Json> lines = ReadTrace(trace);
  const std::vector<Json> finishes = OfKind(lines, "finish");
  ASSERT_GE(finishes.size(), 5u);
  // Levels count from 1 and the index from 0: finishes[4] must be level 5, so a skipped or
  // repeated level fails here.
  for (size_t i = 0; i < finishes.size(); ++i) EXPECT_EQ(finishes[i]["level"], i + 1) << i;

  const std::vector<Json> states = OfKind(lines, "state");
  ASSERT_EQ(states.size(), 1u);
  const Json& state = states[0];
  auto store = engine::OpenPrefsStore(dir / "data");
  // A missing key reads as -1, which fails the comparison instead of dereferencing an empty
  // optional.
  const auto stored = [&](const char* key) {
    auto v = store->Get(key);
    return v ? std::get<int32_t>(*v) : -1;
  };
  EXPECT_EQ(state["level"], stored("curr_level"));
  EXPECT_EQ(state["best"], stored("best_scores"));
  // An earlier level may have scored higher than the last one, hence not equality.
  EXPECT_GE(state["best"].get<int>(), finishes.back()["score"].get<int>());
}

TEST(AutoplayScenario, BotPlaysOnPastTheRateUsPromptAndLevel100) {
  TempDir dir;
  ScenarioContent content(dir / "content");
  const std::string trace = (dir / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --autoplay --level 99 --seconds 320 --data-dir " +
                    (dir / "data").string() + " --trace " + trace),
            0);
  const std::vector<Json> lines = ReadTrace(trace);
  int prompts = 0;
  for (const Json& w : OfKind(lines, "window"))
    if (w["name"] == "Ox_RateUS" && w["visible"] == true) ++prompts;
  EXPECT_EQ(prompts, 1);
  const std::vector<Json> roads = OfKind(lines, "road");
  ASSERT_FALSE(roads.empty());
  EXPECT_EQ(roads.back()["level"], 101);
}

}  // namespace
