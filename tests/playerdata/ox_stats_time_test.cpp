// The stats store's time: the day count from the first day of play, a first day whose text no
// longer reads, named timers, and a device clock set back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/date_text.h"
#include "platform/prefs.h"
#include "playerdata/ox_stats.h"
#include "playerdata/stats_fixture.h"
#include "support/log_capture.h"

namespace {

using StatsTimeTest = StatsFixture;
constexpr double kHour = 3600, kDay = 86400;

// Midnights passed, not periods of 24 hours: within one session, and across launches that read
// the device clock anew.
TEST_F(StatsTimeTest, DaysCountMidnightsSinceTheFirstDay) {
  device_.SetLocal(2026, 3, 10, 23, 59);
  EXPECT_EQ(stats().DaysFromStart(), 0);
  device_.Pass(120);
  EXPECT_EQ(stats().DaysFromStart(), 1);

  struct Launch {
    int day, hour, minute;
    int expected;
  };
  const Launch launches[] = {
      {11, 0, 0, 1}, {11, 23, 59, 1}, {12, 0, 1, 2}, {12, 18, 30, 2}, {17, 9, 0, 7},
  };
  for (const Launch& l : launches) {
    device_.SetLocal(2026, 3, l.day, l.hour, l.minute);
    Relaunch();
    EXPECT_EQ(stats().DaysFromStart(), l.expected) << "March " << l.day << " " << l.hour;
  }
  EXPECT_EQ(Prefs::GetString("first_start_day", ""), "Tuesday, 10 March 2026");
}

TEST_F(StatsTimeTest, StartsOnThreeCalendarDaysCountZeroOneTwo) {
  const int hours[] = {22, 1, 13};
  for (int i = 0; i < 3; ++i) {
    device_.SetLocal(2026, 3, 10 + i, hours[i], 15);
    Relaunch();
    EXPECT_EQ(stats().DaysFromStart(), i);
  }
}

// The first day's text is written in the player's locale; after a change of language it may not
// read any more. The count then goes on from the copy in a fixed form, and the text is written
// anew; only with neither readable does it start again from today.
TEST_F(StatsTimeTest, AFirstDayTextThatNoLongerReadsKeepsTheCount) {
  struct Case {
    const char* what;
    const char* text;
    const char* iso;  // null: absent
    int expectedDays;
    const char* textAfter;
    const char* isoAfter;
    bool warns;
  };
  // Today is Friday 13 March 2026.
  const Case cases[] = {
      {"another locale", "mardi 10 mars 2026", "2026-03-10", 3, "Tuesday, 10 March 2026",
       "2026-03-10", true},
      {"garbage, copy kept", "\xff\xfe??", "2026-03-10", 3, "Tuesday, 10 March 2026", "2026-03-10",
       true},
      {"no copy", "mardi 10 mars 2026", nullptr, 0, "Friday, 13 March 2026", "2026-03-13", true},
      {"broken copy", "mardi 10 mars 2026", "2026-02-30", 0, "Friday, 13 March 2026", "2026-03-13",
       true},
      {"store from before the copy", "Tuesday, 10 March 2026", nullptr, 3, "Tuesday, 10 March 2026",
       "2026-03-10", false},
      {"text wins over an edited copy", "Tuesday, 10 March 2026", "2025-01-01", 3,
       "Tuesday, 10 March 2026", "2026-03-10", false},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    Prefs::SetString("first_start_day", c.text);
    if (c.iso) Prefs::SetString("first_start_day_iso", c.iso);
    Prefs::Save();
    device_.SetLocal(2026, 3, 13, 9, 30);
    Relaunch();
    LogCapture log;
    EXPECT_EQ(stats().DaysFromStart(), c.expectedDays) << c.what;
    EXPECT_EQ(Prefs::GetString("first_start_day", ""), c.textAfter) << c.what;
    EXPECT_EQ(Prefs::GetString("first_start_day_iso", ""), c.isoAfter) << c.what;
    EXPECT_EQ(!log.Matching("first_start_day").empty(), c.warns) << c.what;
    device_.Pass(kDay);
    EXPECT_EQ(stats().DaysFromStart(), c.expectedDays + 1) << c.what << ", a day later";
  }
}

TEST_F(StatsTimeTest, TimersRunOutAndPersist) {
  Ox_Stats& s = stats();
  s.SetTimer("t", 60);
  EXPECT_GT(s.GetTimer("t"), 59.0f);
  EXPECT_LE(s.GetTimer("t"), 60.0f);
  EXPECT_TRUE(s.HasTimer("t"));
  EXPECT_EQ(Prefs::GetString("timer_t", ""), "Tue Mar 10 10:01:00 2026");

  device_.Pass(30.5);
  Relaunch();
  EXPECT_NEAR(stats().GetTimer("t"), 29.5f, 1e-3);
  device_.Pass(30.5);
  EXPECT_NEAR(stats().GetTimer("t"), -1.0f, 1e-3);
  EXPECT_FALSE(stats().HasTimer("t"));
  EXPECT_TRUE(Prefs::HasKey("timer_t"));  // an expired timer keeps its key
}

// Never set, or written under another locale: expired, reading the current second's start.
TEST_F(StatsTimeTest, UnsetOrUnreadableTimersReadAsExpired) {
  device_.Pass(0.25);
  Prefs::SetString("timer_foreign", "mar. 10 mars 2026 10:05:00");
  Prefs::SetInt("timer_int", 5);
  LogCapture log;
  for (const char* name : {"never", "foreign", "int"}) {
    const float left = stats().GetTimer(name);
    EXPECT_NEAR(left, -0.25f, 1e-3) << name;
    EXPECT_FALSE(stats().HasTimer(name)) << name;
  }
  EXPECT_EQ(log.Matching("timer_foreign").size(), 1u);
}

// The clock guard keeps the day count and timers from going back when the player sets the
// device clock back, while the game runs and between launches.
TEST_F(StatsTimeTest, SettingTheClockBackDoesNotTurnBackDaysOrTimers) {
  stats().SetTimer("gift", 3600);
  device_.Pass(2 * kDay);
  EXPECT_EQ(stats().DaysFromStart(), 2);

  device_.SetWallBy(-3 * kDay);
  EXPECT_EQ(stats().DaysFromStart(), 2);
  Relaunch();
  EXPECT_EQ(stats().DaysFromStart(), 2);
  EXPECT_FALSE(stats().HasTimer("gift"));
  device_.Pass(kDay);
  EXPECT_EQ(stats().DaysFromStart(), 3);

  stats().SetTimer("short", 60);
  device_.SetWallBy(-kHour);
  device_.Pass(61);
  EXPECT_FALSE(stats().HasTimer("short"));
}

}  // namespace
