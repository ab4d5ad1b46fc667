// Skin unlock rules: the one-time seeding for players from before the counters, each skin's
// progress and task text, the counters that level attempts advance, and stored counters edited
// from outside.
#include "skins/skin_unlock_sys.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <variant>

#include "platform/prefs.h"
#include "skins/skin_unlock_fixture.h"
#include "support/log_capture.h"

namespace {

using SkinUnlockTest = SkinUnlockFixture;

// The expected counters come from the level and the best score, rounded down: level 40 gives 40 *
// 1.2 = 48 plays and 40 completed levels, and best 300 gives 300 / 4 = 75. Below day count 2 the
// counters stay 0, yet "sus_first" is still set, so those players are not seeded later.
TEST_F(SkinUnlockTest, FirstConstructionSeedsPlayersOfSomeDays) {
  struct Case {
    const char* what;
    int days, level, best;
    int playTotal, complete, levelBest;
  };
  const Case cases[] = {
      {"five days in", 5, 40, 300, 48, 40, 75},
      {"day count 2 is enough", 2, 7, 303, 8, 7, 75},  // 7 x 1.2 = 8.4, 303 / 4 = 75.75
      {"level 1", 3, 1, 3, 1, 1, 0},
      {"day count 1", 1, 40, 300, 0, 0, 0},
      {"first day", 0, 40, 300, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The order matters: Reinstall leaves SkinUnlockSys unbuilt, so level, best score and day
    // count are in place when the sus() call below constructs it and seeds.
    Reinstall();
    stats().SetLevel(c.level);
    stats().SetBestScores(c.best);
    PassDays(c.days);
    sus();
    EXPECT_EQ(Stored("sus_first"), 1) << c.what;
    EXPECT_EQ(Stored("sus_play_total"), c.playTotal) << c.what;
    EXPECT_EQ(Stored("sus_complete"), c.complete) << c.what;
    EXPECT_EQ(Stored("sus_lvl_score_best"), c.levelBest) << c.what;
    EXPECT_EQ(Stored("sus_gameover"), 0) << c.what;
  }
}

TEST_F(SkinUnlockTest, SeedingHappensOnlyOnce) {
  stats().SetLevel(40);
  PassDays(5);
  // This call constructs the system, which seeds 48 plays, and then counts the lost attempt,
  // giving 49. Seeding again from level 80 would raise the values to 96 and 80.
  sus().GameOver();
  stats().SetLevel(80);
  RelaunchGame();
  sus();
  EXPECT_EQ(Stored("sus_play_total"), 49);
  EXPECT_EQ(Stored("sus_complete"), 40);
}

// A first construction with "sus_first" edited away re-seeds, but never takes progress back.
TEST_F(SkinUnlockTest, SeedingAgainNeverLowersACounter) {
  // A text value does not count as the seeded mark. The larger of the stored and the seeded value
  // wins for each counter: 60 plays beat 48, while 10 completed levels give way to 40.
  stats().SetParam("sus_first", "yes");
  stats().SetParam("sus_play_total", 60);
  stats().SetParam("sus_complete", 10);
  stats().SetLevel(40);
  stats().SetBestScores(300);
  PassDays(5);
  sus();
  EXPECT_EQ(Stored("sus_first"), 1);
  EXPECT_EQ(Stored("sus_play_total"), 60);
  EXPECT_EQ(Stored("sus_complete"), 40);
  EXPECT_EQ(Stored("sus_lvl_score_best"), 75);
}

// What one skin should show. The progress is a fraction of the goal that may exceed 1, and the
// text is empty for a skin without a task to describe.
struct Progress {
  int skin;
  float progress;
  const char* text;
};

// The two day skins start at 1/3 and 1/7 because the day of installation counts as the first.
// Indices 15 and -1 lie outside the skins and must give 0 and an empty text without logging.
TEST_F(SkinUnlockTest, FreshInstallHasTheFirstSkinAndADayOfPlay) {
  const Progress expected[] = {
      {0, 1, ""},
      {1, 0, "Score 200!\n0/200"},
      {2, 0, "Score 100 in one game!\n0/100"},
      {3, 0, "Score 500!\n0/500"},
      {4, 0, "Play the game 50 times!\n0/50"},
      {5, 0, "Complete 70 levels!\n0/70"},
      {6, 0, "Watch 10 videos by tapping Continue!\n0/10"},
      {7, 1.0f / 3, "Play the game 3 days in a row!\n1/3"},
      {8, 0, "Complete 100 levels!\n0/100"},
      {9, 0, "Score 800!\n0/800"},
      {10, 1.0f / 7, "Play the game 7 days in a row!\n1/7"},
      {11, 0, "Complete 150 levels!\n0/150"},
      {12, 0, "Use Random!"},
      {13, 0, "Use Random!"},
      {14, 0, "Use Random!"},
      {15, 0, ""},
      {-1, 0, ""},
  };
  LogCapture log;
  for (const Progress& e : expected) {
    EXPECT_FLOAT_EQ(sus().GetItemProgress(e.skin), e.progress) << "skin " << e.skin;
    EXPECT_EQ(sus().GetItemProgressTxt(e.skin), e.text) << "skin " << e.skin;
  }
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Skins 5, 8 and 11 count the levels below the current one: on level 70, 69 are complete, and the
// skin is earned on reaching 71. Progress is not capped, so a best score of 1000 against a goal of
// 200 gives 5.
TEST_F(SkinUnlockTest, ProgressAndTextAtTellingPoints) {
  struct State {
    // The defaults describe a fresh player, so a case names just what differs.
    int days = 0, level = 1, best = 0, levelBest = 0, playTotal = 0, rewarded = 0;
  };
  struct Case {
    const char* what;
    State state;
    Progress expected;
  };
  // Ordered by day: the calendar only moves on.
  const Case cases[] = {
      {"best 150", {.best = 150}, {1, 0.75f, "Score 200!\n150/200"}},
      {"best 1000 is not capped", {.best = 1000}, {1, 5, "Score 200!\n1000/200"}},
      {"best 499", {.best = 499}, {3, 499.0f / 500, "Score 500!\n499/500"}},
      {"best 800", {.best = 800}, {9, 1, "Score 800!\n800/800"}},
      {"one game of 100", {.levelBest = 100}, {2, 1, "Score 100 in one game!\n100/100"}},
      {"the run's best is not one game", {.best = 900}, {2, 0, "Score 100 in one game!\n0/100"}},
      {"49 games", {.playTotal = 49}, {4, 0.98f, "Play the game 50 times!\n49/50"}},
      {"on level 70", {.level = 70}, {5, 69.0f / 70, "Complete 70 levels!\n69/70"}},
      {"on level 71", {.level = 71}, {5, 1, "Complete 70 levels!\n70/70"}},
      {"on level 101", {.level = 101}, {8, 1, "Complete 100 levels!\n100/100"}},
      {"on level 150", {.level = 150}, {11, 149.0f / 150, "Complete 150 levels!\n149/150"}},
      {"10 videos", {.rewarded = 10}, {6, 1, "Watch 10 videos by tapping Continue!\n10/10"}},
      {"second day", {.days = 1}, {7, 2.0f / 3, "Play the game 3 days in a row!\n2/3"}},
      {"third day", {.days = 2}, {7, 1, "Play the game 3 days in a row!\n3/3"}},
      {"seventh day", {.days = 6}, {10, 1, "Play the game 7 days in a row!\n7/7"}},
      {"seventh day, 3-day skin",
       {.days = 6},
       {7, 7.0f / 3, "Play the game 3 days in a row!\n7/3"}},
      {"random-only skin", {.days = 6, .level = 500, .best = 5000}, {12, 0, "Use Random!"}},
  };
  int days = 0;
  for (const Case& c : cases) {
    ASSERT_GE(c.state.days, days) << c.what;
    // Cases share one store and one clock, so just the difference is passed: going from day count
    // 2 to 6 moves the clock by 4 days. The first case has day count 0, so constructing the system
    // there seeds nothing that would disturb the expected values.
    PassDays(c.state.days - days);
    days = c.state.days;
    // All five values are written for each case, defaults included; otherwise a best score from an
    // earlier case would leak into the next.
    const std::pair<const char*, int> values[] = {
        {"curr_level", c.state.level},
        {"best_scores", c.state.best},
        {"sus_lvl_score_best", c.state.levelBest},
        {"sus_play_total", c.state.playTotal},
        {"ad_impr_rewarded", c.state.rewarded},
    };
    for (const auto& [key, value] : values) stats().SetParam(key, value);
    EXPECT_FLOAT_EQ(sus().GetItemProgress(c.expected.skin), c.expected.progress) << c.what;
    EXPECT_EQ(sus().GetItemProgressTxt(c.expected.skin), c.expected.text) << c.what;
  }
}

// An edited first day in the future gives a day count below 0; the player is still on day 1.
TEST_F(SkinUnlockTest, AFirstDayInTheFutureCountsAsTheFirstDay) {
  stats().SetParam("first_start_day", "Friday, 20 March 2026");
  RelaunchGame();
  // Makes sure the edited date really lies ahead of the device clock; without that the checks
  // below would prove nothing.
  ASSERT_LT(stats().DaysFromStart(), 0);
  EXPECT_FLOAT_EQ(sus().GetItemProgress(7), 1.0f / 3);
  EXPECT_EQ(sus().GetItemProgressTxt(10), "Play the game 7 days in a row!\n1/7");
}

// Steps: a number is the points of one broken brick, "win" and "lose" end the attempt, "relaunch"
// starts the game again.
TEST_F(SkinUnlockTest, AttemptsAdvanceTheCounters) {
  // Points add up within an attempt, and the best attempt is kept: "1 2 2 1 win" stores 6, while
  // "3 lose 4 lose 2 win" stores 4, as each loss starts the sum again. A win or a loss adds one
  // play, so the latter makes 3 plays, 1 completed level and 2 game overs.
  struct Case {
    const char* what;
    const char* steps;
    int levelBest, playTotal, complete, gameOver;
  };
  const Case cases[] = {
      {"60 then 40", "60 win 40 lose", 60, 2, 1, 1},
      {"fire bricks count two", "1 2 2 1 win", 6, 1, 1, 0},
      {"a better later attempt", "10 lose 25 win", 25, 2, 1, 1},
      {"a crash and its continue count twice", "3 lose 4 lose 2 win", 4, 3, 1, 2},
      {"no points", "lose", 0, 1, 0, 1},
      {"a relaunch mid-level loses the points", "30 relaunch 20 win", 20, 1, 1, 0},
      {"counters survive a relaunch", "5 win relaunch lose", 5, 2, 1, 1},
  };
  for (const Case& c : cases) {
    Reinstall();
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step == "win")
        sus().LevelCompleted(stats().level());
      else if (step == "lose")
        sus().GameOver();
      else if (step == "relaunch")
        RelaunchGame();
      else
        sus().LevelScores(std::stoi(step));
    }
    EXPECT_EQ(Stored("sus_lvl_score_best"), c.levelBest) << c.what;
    EXPECT_EQ(Stored("sus_play_total"), c.playTotal) << c.what;
    EXPECT_EQ(Stored("sus_complete"), c.complete) << c.what;
    EXPECT_EQ(Stored("sus_gameover"), c.gameOver) << c.what;
    // Skin 4 must follow the same counter: 2 plays give 2 / 50 = 0.04.
    EXPECT_FLOAT_EQ(sus().GetItemProgress(4), static_cast<float>(c.playTotal) / 50.0f) << c.what;
  }
}

// A player can edit the store: a counter that is negative or not an integer reads as 0 (logged
// once) and an attempt counts on from there. Keys the skins only read stay as they are.
TEST_F(SkinUnlockTest, EditedCountersReadSafely) {
  using StoredValue = std::variant<int, float, const char*>;
  // The flag covers just the warning of the skins, not what the stats store logs for its own keys.
  // The last value shows whether the key is a counter that attempts advance: -7 plays read as 0
  // and become 1, INT_MAX stays put instead of overflowing, and a best score of -50 is left alone.
  struct Case {
    const char* key;
    StoredValue value;
    Progress expected;
    bool warns;
    int afterAttempt;  // the key after an attempt of 5 points that is lost
  };
  const Case cases[] = {
      {"sus_play_total", -7, {4, 0, "Play the game 50 times!\n0/50"}, true, 1},
      {"sus_play_total", "lots", {4, 0, "Play the game 50 times!\n0/50"}, true, 1},
      {"sus_play_total",
       INT_MAX,
       {4, static_cast<float>(INT_MAX) / 50.0f, "Play the game 50 times!\n2147483647/50"},
       false,
       INT_MAX},
      {"sus_lvl_score_best", -3, {2, 0, "Score 100 in one game!\n0/100"}, true, 5},
      {"sus_lvl_score_best", 2.5f, {2, 0, "Score 100 in one game!\n0/100"}, true, 5},
      // The stats store reads it in range and says so itself.
      {"best_scores", -50, {1, 0, "Score 200!\n0/200"}, false, -50},
      {"ad_impr_rewarded", -1, {6, 0, "Watch 10 videos by tapping Continue!\n0/10"}, true, -1},
      {"curr_level", 0, {5, 0, "Complete 70 levels!\n0/70"}, false, 0},
  };
  for (const Case& c : cases) {
    Reinstall();
    // The visitor passes the value on with its own type, so an int, a float or a text is stored as
    // such.
    std::visit([&](auto value) { stats().SetParam(c.key, value); }, c.value);
    // Both singletons are rebuilt after the edit, so they meet the value as they would at a
    // launch.
    RelaunchGame();
    LogCapture log;
    // The second pass repeats the reads so that the count below can tell one warning from a
    // warning per read.
    for (int read = 0; read < 2; ++read) {
      EXPECT_FLOAT_EQ(sus().GetItemProgress(c.expected.skin), c.expected.progress) << c.key;
      EXPECT_EQ(sus().GetItemProgressTxt(c.expected.skin), c.expected.text) << c.key;
    }
    EXPECT_EQ(log.Matching(std::string("SKINS: stored ") + c.key).size(), c.warns ? 1u : 0u)
        << c.key;
    sus().LevelScores(5);
    sus().GameOver();
    // Reads the preference itself, past the range handling of the stats store. The fallback of
    // -100 matches no expected value, so a missing key cannot pass.
    EXPECT_EQ(Prefs::GetInt(c.key, -100), c.afterAttempt) << c.key;
  }
}

}  // namespace
