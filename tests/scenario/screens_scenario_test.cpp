// A player's way through every screen, as a script drives the real binary: the menu, a run
// that crashes, restart, a run that completes the level, Next, the rate-us prompt, Collect, the
// shop (an unlocked skin, a locked one, the random unlock) and the withdraw screen. The trace
// and the preference store must tell the same story.
#include <fstream>

#include "engine/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

// Level 1: a wall-free top, then walls to the finish; the taps of the first run keep the fire
// meter empty, so the ball meets the walls as it is and dies; one long press fills the meter
// and the fire ball smashes through. Level 2: no wall at all, long enough for a score of 100 in
// one attempt (skin 2's task).
constexpr const char* kRoadSettings = R"([
  {"length": 40, "startEmpty": 34, "fillMain": 100, "sectorFill": 100,
   "sectorLenMin": 1, "sectorLenMax": 2, "sectorLenRandom": 1},
  {"length": 80, "startEmpty": 80, "fillMain": 0, "sectorFill": 0,
   "sectorLenMin": 1, "sectorLenMax": 2, "sectorLenRandom": 1}])";

constexpr const char* kScript = R"(# the menu is up: a press on the play area starts the run
2 click onClickCollect
4 press
4.5 release
6.5 press
7 release
9 press
9.5 release
11 press
13 release
15 click onClickRestart
17 press
21 release
22 click onClickNext
24 press
30 release
31 click onClickRateUS
31.2 click onClickRate 4
31.5 click onClickRateUS
32 click onClickCollect
33 click onClickShop
34 click onClickItem 2
35 click onClickItem 5
36 click onClickRandom
40 click onClickClose
41 click onClickWithdraw
42 click onClickPaypal
43 click onClickOK
43.5 click onClickClose
)";

class ScreensScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "script.txt") << kScript;
    std::ofstream(dir_ / "remote.json") << R"({"inapp_rate_level_android": 2})";
  }

  /// The trace lines of `kind` whose `field` is `value`, in order.
  static std::vector<Json> Where(const std::vector<Json>& lines, const std::string& kind,
                                 const std::string& field, const Json& value) {
    std::vector<Json> out;
    for (const Json& line : OfKind(lines, kind))
      if (line.value(field, Json()) == value) out.push_back(line);
    return out;
  }

  TempDir dir_;
  ScenarioContent content_{dir_ / "content", kRoadSettings};
};

TEST_F(ScreensScenario, MenuRunsEndWindowsShopAndWithdrawAsThePlayerMeetsThem) {
  const std::string trace = (dir_ / "trace.jsonl").string();
  ASSERT_EQ(RunGame("--headless --seed 3 --seconds 45 --data-dir " + (dir_ / "data").string() +
                    " --script " + (dir_ / "script.txt").string() + " --trace " + trace +
                    " --remote-settings " + (dir_ / "remote.json").string()),
            0);
  const std::vector<Json> lines = ReadTrace(trace);

  // The order of what happened: each step found after the one before.
  std::vector<std::string> story;
  for (const Json& line : lines) {
    const std::string kind = line["kind"];
    if (kind == "crash" || kind == "finish")
      story.push_back(kind);
    else if (kind == "window" && line["visible"] == true)
      story.push_back(line["name"].get<std::string>());
    else if (kind == "click")
      story.push_back(line["name"].get<std::string>() + (line["done"] == true ? "" : " refused"));
  }
  const std::vector<std::string> expected = {"Ox_MainMenu",   "onClickCollect refused",
                                             "crash",         "Ox_GameOver",
                                             "Ox_MainMenu",   "onClickRestart",
                                             "finish",        "Ox_GameWin",
                                             "Ox_MainMenu",   "onClickNext",
                                             "finish",        "Ox_GameWin",
                                             "Ox_RateUS",     "onClickRateUS refused",
                                             "onClickRate",   "onClickRateUS",
                                             "Ox_MainMenu",   "onClickCollect",
                                             "Ox_Shop",       "onClickShop",
                                             "onClickItem",   "onClickItem",
                                             "onClickRandom", "onClickClose",
                                             "Ox_Withdraw",   "onClickWithdraw",
                                             "Ox_Message",    "onClickPaypal",
                                             "onClickOK",     "Ox_MainMenu",
                                             "onClickClose"};
  EXPECT_EQ(story, expected);
  const auto cover = OfKind(lines, "cover");
  ASSERT_EQ(cover.size(), 1u) << "the loading cover comes down once";
  EXPECT_NEAR(cover[0]["t"].get<double>(), 3, 0.02);
  for (const Json& road : OfKind(lines, "road")) {
    const int first = road["first_wall"];
    if (road["level"] == 1) {
      EXPECT_GE(first, 34) << "below the wall-free top";
      EXPECT_LT(first, 40);
    } else {
      EXPECT_EQ(first, -1) << "a road without walls";
    }
  }

  const auto crashes = OfKind(lines, "crash");
  ASSERT_EQ(crashes.size(), 1u) << "the tapped run must die on the walls";
  EXPECT_EQ(crashes[0]["can_continue"], true);
  const auto finishes = OfKind(lines, "finish");
  ASSERT_EQ(finishes.size(), 2u);
  EXPECT_EQ(finishes[0]["level"], 1);
  EXPECT_EQ(finishes[1]["level"], 2);

  const auto rating = Where(lines, "event", "name", "click_rate_us");
  ASSERT_EQ(rating.size(), 1u);
  EXPECT_EQ(rating[0]["params"]["stars"], 4);
  std::vector<std::pair<int, std::string>> unlocks;
  for (const Json& e : Where(lines, "event", "name", "skin_unlock"))
    unlocks.push_back({e["params"]["skin"], e["params"]["reason"]});
  // Skin 0 at the first count, skin 2 for its score, then the random unlock: skin 14, the
  // first preferred of the 13 locked skins, at position 12 of them.
  EXPECT_EQ(unlocks, (std::vector<std::pair<int, std::string>>{
                         {0, "achive"}, {2, "achive"}, {12, "random"}, {14, "achive"}}));

  const auto states = OfKind(lines, "state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["level"], 3);
  EXPECT_EQ(states[0]["skin"], 14);
  EXPECT_DOUBLE_EQ(states[0]["money"].get<double>(), 0.12);

  auto store = engine::OpenPrefsStore(dir_ / "data");
  const auto integer = [&](const char* key) {
    auto v = store->Get(key);
    return v ? std::get<int32_t>(*v) : -1;
  };
  EXPECT_EQ(integer("curr_level"), 3);
  EXPECT_EQ(integer("skin"), 14);
  EXPECT_EQ(integer("shop_item_unlocked_14"), 1);
  EXPECT_EQ(integer("shop_item_unlocked_2"), -1) << "skin 2 came by its task, not the draw";
  EXPECT_EQ(integer("shop_available_items"), 3);
  EXPECT_EQ(integer("rateus_is_showed"), 1);
  auto money = store->Get("Money");
  ASSERT_TRUE(money);
  EXPECT_FLOAT_EQ(std::get<float>(*money), 0.12f);
}

}  // namespace
