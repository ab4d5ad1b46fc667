// GameAnalytics: counters kept in the preference store for our own analysis of play.
#pragma once

#include <string>

class GameAnalytics {
 public:
  /// Counts one occurrence of `evntName` under the stored int of that name. Main thread.
  static void SendEventCounter(const std::string& evntName);
  /// "day_counter": consecutive days of play. A call on the next day of play (from
  /// "prev_day") adds one, a call after a gap of days starts again from 0, a second call on
  /// the same day changes nothing. Main thread.
  static void SendDayCounter();
};
