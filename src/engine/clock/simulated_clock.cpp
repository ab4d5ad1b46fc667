/*
 * Runs a clock from a fixed start on the engine's real time plus an adjustable offset, and
 * supplies the headless clock guard.
 */
#include "engine/clock/simulated_clock.h"

#include <cstdio>

#include "platform/time.h"

namespace engine {

LocalDateTime SimulatedClock::Now() {
  return start_.AddSeconds(offset_ + Time::realtimeSinceStartup());
}

void SimulatedClock::Set(const LocalDateTime& now) {
  offset_ = now.localSeconds() - start_.localSeconds() - Time::realtimeSinceStartup();
}

std::string SimulatedClock::status() const {
  char line[80];
  std::snprintf(line, sizeof line, "simulated clock from %04d-%02d-%02d %02d:%02d, offset %.0f s",
                start_.year, start_.month, start_.day, start_.hour, start_.minute, offset_);
  return line;
}

}  // namespace engine

// One clock shared by its callers and created on the first call, so an offset set through it stays
// for later ones.
template <>
ClockGuard& Service<ClockGuard>::Headless() {
  static engine::SimulatedClock headless;
  return headless;
}
