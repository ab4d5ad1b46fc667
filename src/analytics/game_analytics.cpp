#include "analytics/game_analytics.h"

#include "playerdata/ox_stats.h"

void GameAnalytics::SendEventCounter(const std::string& evntName) {
  Ox_Stats::Instance().ParamIncInt(evntName, 1);
}

void GameAnalytics::SendDayCounter() {
  Ox_Stats& stats = Ox_Stats::Instance();
  const int today = stats.DaysFromStart();
  const int prev = stats.GetParamInt("prev_day", today);
  stats.SetParam("prev_day", today);
  const int days = today - prev;
  if (days == 1)
    stats.ParamIncInt("day_counter", 1);
  else if (days >= 2)
    stats.SetParam("day_counter", 0);
}
