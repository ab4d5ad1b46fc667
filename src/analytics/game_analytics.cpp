#include "analytics/game_analytics.h"

#include <cstdint>

#include "playerdata/ox_stats.h"

void GameAnalytics::SendEventCounter(const std::string& evntName) {
  Ox_Stats::Instance().ParamIncInt(evntName, 1);
}

void GameAnalytics::SendDayCounter() {
  Ox_Stats& stats = Ox_Stats::Instance();
  const int today = stats.DaysFromStart();
  const int prev = stats.GetParamInt("prev_day", today);
  stats.SetParam("prev_day", today);
  // A stored day is outside input: the difference is taken where no value can overflow it.
  const int64_t days = static_cast<int64_t>(today) - prev;
  if (days == 1)
    stats.ParamIncInt("day_counter", 1);
  else if (days >= 2)
    stats.SetParam("day_counter", 0);
}
