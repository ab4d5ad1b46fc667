/*
 * Converts UTC microseconds since the epoch to local calendar time, keeping the fraction of a
 * second.
 */
#include "engine/clock/local_time.h"

#include <time.h>

namespace engine {

LocalDateTime LocalFromWallMicros(int64_t wallMicros) {
  constexpr int64_t kMicros = 1'000'000;
  int64_t seconds = wallMicros / kMicros;
  int64_t fraction = wallMicros % kMicros;
  // Before 1970 the remainder is negative: -1 becomes second -1 plus 999999 microseconds.
  if (fraction < 0) {
    fraction += kMicros;
    --seconds;
  }
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1,
          local.tm_mday,        local.tm_hour,
          local.tm_min,         local.tm_sec + static_cast<double>(fraction) / kMicros};
}

}  // namespace engine
