// The stats store: defaults of a fresh install, typed properties and their keys, coins,
// generic parameters, temp vars, stored values from outside, and writes that survive a kill.
#include "playerdata/ox_stats.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/prefs/prefs_store.h"
#include "platform/prefs.h"
#include "playerdata/stats_fixture.h"
#include "support/log_capture.h"

namespace {

using StatsTest = StatsFixture;

// The fixture builds a new data directory for this test and sets the device to 10 March 2026,
// 10:00, so the getters answer from an empty store. The first stats() call creates the first-day
// record, which is why the date expected below is the fixture's day in the "C" locale and the day
// count is 0.
TEST_F(StatsTest, FreshInstallReadsTheDefaultsAndRecordsToday) {
  Ox_Stats& s = stats();
  EXPECT_EQ(s.level(), 1);
  EXPECT_EQ(s.bestScores(), 0);
  EXPECT_EQ(s.skin(), 0);
  EXPECT_EQ(s.coins(), 100);
  EXPECT_FALSE(s.muteSFX());
  EXPECT_FALSE(s.muteVibro());
  EXPECT_EQ(s.adCounter(), 0);
  EXPECT_EQ(s.RewardedCount(), 0);
  EXPECT_EQ(s.scores(), 0);
  EXPECT_FALSE(s.IsRemoteSettingsUpdated());
  EXPECT_EQ(Prefs::GetString("first_start_day", ""), "Tuesday, 10 March 2026");
  EXPECT_EQ(s.DaysFromStart(), 0);
}

// Each property writes its own key, committed: a new launch reads it back from disk.
TEST_F(StatsTest, PropertiesWriteTheirKeysDurably) {
  struct Case {
    const char* key;
    std::function<void(Ox_Stats&)> set;
    std::function<int(Ox_Stats&)> get;
    // Serves both as the raw integer under the key and as the getter's answer, so the mute flags
    // are listed as 1.
    int stored;
  };
  // The coins row has no plain setter: it spends 30 of the default 100, so 70 must be stored
  // although the key was absent before.
  const std::vector<Case> cases = {
      {"curr_level", [](Ox_Stats& s) { s.SetLevel(12); }, [](Ox_Stats& s) { return s.level(); },
       12},
      {"best_scores", [](Ox_Stats& s) { s.SetBestScores(340); },
       [](Ox_Stats& s) { return s.bestScores(); }, 340},
      {"skin", [](Ox_Stats& s) { s.SetSkin(4); }, [](Ox_Stats& s) { return s.skin(); }, 4},
      {"ad_counter", [](Ox_Stats& s) { s.SetAdCounter(9); },
       [](Ox_Stats& s) { return s.adCounter(); }, 9},
      {"sfx_mute", [](Ox_Stats& s) { s.SetMuteSFX(true); },
       [](Ox_Stats& s) { return int(s.muteSFX()); }, 1},
      {"vibro_mute", [](Ox_Stats& s) { s.SetMuteVibro(true); },
       [](Ox_Stats& s) { return int(s.muteVibro()); }, 1},
      {"rewarded_counter", [](Ox_Stats& s) { s.SetRewardedCount(3); },
       [](Ox_Stats& s) { return s.RewardedCount(); }, 3},
      {"num_coins", [](Ox_Stats& s) { s.SpendCoins(30); }, [](Ox_Stats& s) { return s.coins(); },
       70},
  };
  for (const Case& c : cases) {
    c.set(stats());
    // Checked after each setter, because a later setter's commit would also save what an earlier
    // one had left pending.
    EXPECT_FALSE(engine::CurrentPrefsStore().HasUnsavedChanges()) << c.key << " not committed";
  }
  // Writing and reading are separate loops so that one relaunch lies between them and the values
  // must come from disk, not from memory.
  Relaunch();
  for (const Case& c : cases) {
    // The fallback -1 is no row's stored value, so a missing key cannot pass as a match.
    EXPECT_EQ(Prefs::GetInt(c.key, -1), c.stored) << c.key;
    EXPECT_EQ(c.get(stats()), c.stored) << c.key;
  }
  // Unmuting must store an explicit 0; if it removed the key, the fallback -1 would show.
  stats().SetMuteSFX(false);
  EXPECT_EQ(Prefs::GetInt("sfx_mute", -1), 0);
}

// The best score only rises; a value that does not raise it writes and commits nothing, which
// shows as a change of someone else's still pending.
TEST_F(StatsTest, BestScoresOnlyRises) {
  struct Case {
    int stored, offered, expected;
    bool writes;
  };
  stats();  // built first: its own first-day write commits
  for (const Case c : {Case{50, 50, 50, false}, Case{49, 50, 50, true}, Case{50, 10, 50, false}}) {
    Prefs::SetInt("best_scores", c.stored);
    Prefs::Save();
    // Left unsaved on purpose: a commit inside SetBestScores would save it too and clear
    // HasUnsavedChanges(). Later rounds write the same 1 again, so the last row relies on the
    // store counting an equal write as a change.
    Prefs::SetInt("pending_probe", 1);
    stats().SetBestScores(c.offered);
    EXPECT_EQ(stats().bestScores(), c.expected) << c.stored << " <- " << c.offered;
    EXPECT_EQ(engine::CurrentPrefsStore().HasUnsavedChanges(), !c.writes)
        << c.stored << " <- " << c.offered;
    Prefs::Save();
  }
  // With no key the best score reads as 0, so offering 0 raises nothing and must not create the
  // key.
  Prefs::DeleteKey("best_scores");
  stats().SetBestScores(0);
  EXPECT_FALSE(Prefs::HasKey("best_scores"));
}

TEST_F(StatsTest, SpendCoinsTakesOnlyWhatTheBalanceHolds) {
  struct Case {
    int balance, need;
    bool spent;
    int after;
  };
  // Covers both sides of the limit: 100 of 100 is spent and leaves 0, while 101 is refused and
  // leaves the balance whole. A price of 0 succeeds without changing the balance.
  const Case cases[] = {
      {100, 100, true, 0}, {100, 101, false, 100}, {100, 1, true, 99},
      {5, 0, true, 5},     {0, 1, false, 0},
  };
  for (const Case& c : cases) {
    Prefs::SetInt("num_coins", c.balance);
    EXPECT_EQ(stats().SpendCoins(c.need), c.spent) << c.balance << " - " << c.need;
    EXPECT_EQ(stats().coins(), c.after) << c.balance << " - " << c.need;
  }
  // Without the key the balance is the default 100. Spending it all must store 0, or the next call
  // would find the default again and grant one more coin.
  Prefs::DeleteKey("num_coins");
  EXPECT_TRUE(stats().SpendCoins(100));
  EXPECT_FALSE(stats().SpendCoins(1));
  EXPECT_EQ(stats().coins(), 0);
}

// A player can edit the store: values that would break the game read as their defaults, logged
// once per key.
TEST_F(StatsTest, StoredValuesFromOutsideAreChecked) {
  // Must exist before the first bad read, since the counts at the end cover the whole test.
  LogCapture log;
  struct Case {
    const char* key;
    int stored;
    std::function<int(Ox_Stats&)> read;
    int expected;
  };
  // Bad values are not all handled alike. Levels and counters are held to a range, so INT32_MAX
  // reads as the upper limit, 1'000'000 or 1'000'000'000, and a value that is too low reads as 1
  // or 0. A skin outside the list falls back to 0 instead of the nearest skin, and any nonzero
  // mute flag tried here reads as true.
  const std::vector<Case> cases = {
      {"curr_level", 0, [](Ox_Stats& s) { return s.level(); }, 1},
      {"curr_level", -7, [](Ox_Stats& s) { return s.level(); }, 1},
      {"curr_level", 1, [](Ox_Stats& s) { return s.level(); }, 1},
      {"curr_level", INT32_MAX, [](Ox_Stats& s) { return s.level(); }, 1'000'000},
      {"curr_level", 1'000'000, [](Ox_Stats& s) { return s.level(); }, 1'000'000},
      {"skin", -1, [](Ox_Stats& s) { return s.skin(); }, 0},
      {"skin", 4, [](Ox_Stats& s) { return s.skin(); }, 4},
      {"skin", 5, [](Ox_Stats& s) { return s.skin(); }, 0},
      {"skin", INT32_MAX, [](Ox_Stats& s) { return s.skin(); }, 0},
      {"ad_counter", INT32_MAX, [](Ox_Stats& s) { return s.adCounter(); }, 1'000'000'000},
      {"ad_counter", -3, [](Ox_Stats& s) { return s.adCounter(); }, 0},
      {"best_scores", -7, [](Ox_Stats& s) { return s.bestScores(); }, 0},
      {"best_scores", INT32_MAX, [](Ox_Stats& s) { return s.bestScores(); }, 1'000'000'000},
      {"best_scores", 40, [](Ox_Stats& s) { return s.bestScores(); }, 40},
      {"sfx_mute", 5, [](Ox_Stats& s) { return int(s.muteSFX()); }, 1},
      {"vibro_mute", -1, [](Ox_Stats& s) { return int(s.muteVibro()); }, 1},
  };
  // Has to come before the loop: with five skins, 4 is the last valid index and 5 the first
  // invalid one.
  stats().SetSkinCount(5);
  for (const Case& c : cases) {
    // Goes past the setters straight into the store, and the getter must notice it without a
    // relaunch.
    Prefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(stats()), c.expected) << c.key << " = " << c.stored;
  }
  Prefs::SetString("curr_level", "5");  // another kind reads as absent
  EXPECT_EQ(stats().level(), 1);

  for (float bad : {NAN, INFINITY, -INFINITY}) {
    Prefs::SetFloat("Money", bad);
    // NaN equals nothing, itself included, so a NaN that slipped through would fail this
    // comparison.
    EXPECT_EQ(stats().GetParamFloat("Money", 0.0f), 0.0f) << bad;
  }
  Prefs::SetFloat("Money", 12.5f);
  EXPECT_EQ(stats().GetParamFloat("Money", 0.0f), 12.5f);

  // The level was bad at least three times (0, -7 and INT32_MAX) and Money three times, yet one
  // entry is allowed for each key.
  EXPECT_EQ(log.Matching("curr_level").size(), 1u);
  EXPECT_EQ(log.Matching("Money").size(), 1u);
}

TEST_F(StatsTest, GenericParametersKeepTheirKind) {
  Ox_Stats& s = stats();
  EXPECT_FALSE(s.HasParam("rateus_is_showed"));
  // The argument's C++ type picks the stored kind: int, float, then text.
  s.SetParam("rateus_is_showed", 1);
  s.SetParam("init_ads_delay", 0.1f);
  s.SetParam("note", "hello");
  EXPECT_FALSE(engine::CurrentPrefsStore().HasUnsavedChanges());
  for (const char* key : {"rateus_is_showed", "init_ads_delay", "note"})
    EXPECT_TRUE(s.HasParam(key)) << key;
  EXPECT_EQ(s.GetParamInt("rateus_is_showed", 0), 1);
  EXPECT_EQ(s.GetParamFloat("init_ads_delay", 1.0f), 0.1f);
  EXPECT_EQ(s.GetParamStr("note", ""), "hello");
  // Reading a value as another kind gives the caller's default. The defaults differ from any
  // conversion: the stored 1 read as a float must give 2.5, not 1.0.
  EXPECT_EQ(s.GetParamInt("note", 7), 7);
  EXPECT_EQ(s.GetParamFloat("rateus_is_showed", 2.5f), 2.5f);
  EXPECT_EQ(s.GetParamStr("absent", "def"), "def");
}

TEST_F(StatsTest, ParamIncIntCountsFromZeroAndStaysInRange) {
  EXPECT_EQ(stats().ParamIncInt("x", 1), 1);
  EXPECT_EQ(Prefs::GetInt("x", 0), 1);
  EXPECT_EQ(stats().ParamIncInt("x", 1), 2);
  // The step may be negative and the result may fall below zero: 2 - 5 = -3.
  EXPECT_EQ(stats().ParamIncInt("x", -5), -3);
  Prefs::SetInt("big", std::numeric_limits<int>::max());
  // The sum must stop at the maximum, since signed overflow is undefined behaviour in C++.
  EXPECT_EQ(stats().ParamIncInt("big", 1), std::numeric_limits<int>::max());
  Relaunch();
  EXPECT_EQ(stats().GetParamInt("x", 0), -3);
}

TEST_F(StatsTest, TempVarsAndScoreLiveOnlyInMemory) {
  Ox_Stats& s = stats();
  // Asking with a default must not create the entry, as the next line checks.
  EXPECT_EQ(s.GetTempVarInt("x", 7), 7);
  EXPECT_FALSE(s.HasTempVar("x"));
  // An empty std::any makes the name present but holds no value, so the int getter gives its
  // default 7 instead of treating it as another kind.
  s.SetTempVar("x", std::any());
  EXPECT_TRUE(s.HasTempVar("x"));
  EXPECT_EQ(s.GetTempVarInt("x", 7), 7);
  EXPECT_FALSE(s.GetTempVar("x").has_value());
  s.SetTempVar("x", 3);
  EXPECT_EQ(s.GetTempVarInt("x", 7), 3);
  s.SetTempVar("f", 0.5f);
  EXPECT_EQ(s.GetTempVarFloat("f", 1.0f), 0.5f);
  // GetTempVar() returns an empty std::any for a missing name as well as for an empty entry;
  // HasTempVar() tells them apart.
  EXPECT_FALSE(s.GetTempVar("missing").has_value());
  s.SetScores(42);

  // Relaunch() resets the instance, so the reference s must not be used from here on.
  Relaunch();
  EXPECT_FALSE(stats().HasTempVar("x"));
  EXPECT_EQ(stats().GetTempVarInt("x", 7), 7);
  EXPECT_EQ(stats().scores(), 0);
  EXPECT_FALSE(Prefs::HasKey("x"));
}

// Reading an int entry as a float is a programming error: caught in debug builds, the default
// in release builds, never a conversion.
TEST_F(StatsTest, TempVarOfAnotherKindIsNotConverted) {
  stats().SetTempVar("n", 3);
  // In debug builds the block runs in a child process that must die with this message. In release
  // builds it simply runs here, and the inner check demands the default 1.5, not a converted 3.0.
  EXPECT_DEBUG_DEATH({ EXPECT_EQ(stats().GetTempVarFloat("n", 1.5f), 1.5f); }, "another kind");
  stats().SetTempVar("f", 2.0f);
  EXPECT_DEBUG_DEATH({ EXPECT_EQ(stats().GetTempVarInt("f", 9), 9); }, "another kind");
}

// Every write is committed before its setter returns: a child process writes, is killed at once,
// and the value is there when the parent opens the store.
TEST_F(StatsTest, WritesSurviveAKillRightAfterTheSetter) {
  struct Case {
    const char* what;
    std::function<void(Ox_Stats&)> write;
    std::function<bool(Ox_Stats&)> check;
  };
  // The rows share one data directory, so each uses a key of its own and expects a result counted
  // from the defaults: 100 - 40 = 60 coins, 0 + 5 = 5.
  const std::vector<Case> cases = {
      {"level", [](Ox_Stats& s) { s.SetLevel(31); }, [](Ox_Stats& s) { return s.level() == 31; }},
      {"coins", [](Ox_Stats& s) { s.SpendCoins(40); }, [](Ox_Stats& s) { return s.coins() == 60; }},
      {"int param", [](Ox_Stats& s) { s.ParamIncInt("sus_play_total", 5); },
       [](Ox_Stats& s) { return s.GetParamInt("sus_play_total", 0) == 5; }},
      {"float param", [](Ox_Stats& s) { s.SetParam("Money", 3.25f); },
       [](Ox_Stats& s) { return s.GetParamFloat("Money", 0) == 3.25f; }},
      {"text param", [](Ox_Stats& s) { s.SetParam("note", "kept"); },
       [](Ox_Stats& s) { return s.GetParamStr("note", "") == "kept"; }},
      {"timer", [](Ox_Stats& s) { s.SetTimer("gift", 600); },
       [](Ox_Stats& s) { return s.HasTimer("gift"); }},
  };
  for (const Case& c : cases) {
    // A SQLite connection must not be carried across fork(), so the parent closes its own first.
    Shutdown();  // the child opens the store itself, as a launch does
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Launch();
      c.write(stats());
      // SIGKILL cannot be caught: no destructor, exit handler or TearDown() runs in the child, so
      // nothing can be flushed late, and the child never reaches the parent's code below.
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Proves that the child got as far as the kill; a failed launch or a crash in the setter would
    // end it differently.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.what;
    Launch();
    EXPECT_TRUE(c.check(stats())) << c.what;
  }
}

}  // namespace
