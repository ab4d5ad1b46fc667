// A clock for headless runs and tests: a start date and time that runs on with the engine's
// real time (simulated in headless runs), plus whatever a test advances it by.
#pragma once

#include "platform/clock.h"

namespace engine {

class SimulatedClock : public ClockGuard {
 public:
  SimulatedClock() = default;
  explicit SimulatedClock(LocalDateTime start) : start_(start) {}

  /// start + real time since the engine started + advances.
  LocalDateTime Now() override;
  std::string status() const override;

  /// Moves the clock on (or back, when negative) by `seconds`.
  void Advance(double seconds) { offset_ += seconds; }
  /// Makes Now() read `now` at this moment, the clock running on from there.
  void Set(const LocalDateTime& now);

 private:
  LocalDateTime start_{2024, 1, 1, 12, 0, 0};
  double offset_ = 0;
};

}  // namespace engine
