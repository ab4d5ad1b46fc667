// GameAnalytics: the event counters and the consecutive-days counter in the preference store.
#include <gtest/gtest.h>

#include "analytics/game_analytics.h"
#include "playerdata/stats_fixture.h"

namespace {

using GameAnalyticsTest = StatsFixture;

constexpr double kDay = 24 * 3600;

TEST_F(GameAnalyticsTest, EventCounterCountsUnderTheEventsName) {
  for (int i = 0; i < 3; ++i) GameAnalytics::SendEventCounter("level_start");
  GameAnalytics::SendEventCounter("other");
  EXPECT_EQ(stats().GetParamInt("level_start", 0), 3);
  EXPECT_EQ(stats().GetParamInt("other", 0), 1);
}

TEST_F(GameAnalyticsTest, DayCounterCountsConsecutiveDaysAndRestartsAfterAGap) {
  struct Step {
    double daysLater;
    int counter;
  };
  // Days 0, 1, 1 again, 2, 4 of play.
  for (const Step& s : {Step{0, 0}, Step{1, 1}, Step{0, 1}, Step{1, 2}, Step{2, 0}}) {
    device_.Pass(s.daysLater * kDay);
    GameAnalytics::SendDayCounter();
    EXPECT_EQ(stats().GetParamInt("day_counter", 0), s.counter)
        << "day " << stats().DaysFromStart();
    EXPECT_EQ(stats().GetParamInt("prev_day", -1), stats().DaysFromStart());
  }
}

// An edited store: a previous day far in the past is a gap, one in the future counts nothing.
TEST_F(GameAnalyticsTest, StoredDaysOfAnyValueNeitherOverflowNorCount) {
  for (int prev : {INT32_MIN, INT32_MAX}) {
    stats().SetParam("day_counter", 5);
    stats().SetParam("prev_day", prev);
    GameAnalytics::SendDayCounter();
    EXPECT_EQ(stats().GetParamInt("day_counter", -1), prev == INT32_MIN ? 0 : 5) << prev;
    EXPECT_EQ(stats().GetParamInt("prev_day", -1), stats().DaysFromStart());
  }
}

}  // namespace
