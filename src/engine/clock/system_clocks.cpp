// The desktop's clocks for the clock guard.
#include <time.h>

#include "engine/clock/clock_guards.h"

namespace engine {
namespace {

int64_t ReadClock(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

}  // namespace

ClockSources ClockSources::System() {
  return {[] { return ReadClock(CLOCK_REALTIME); }, [] { return ReadClock(CLOCK_BOOTTIME); }};
}

}  // namespace engine
