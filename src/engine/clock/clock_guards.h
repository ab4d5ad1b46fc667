// The clock guards: the real one, which keeps the device's local date and time from running
// backwards when the device clock is set back, and the simulated one of headless runs and tests.
//
// How the real one works. The guard counts time on a monotonic clock that no clock setting moves
// (Linux CLOCK_BOOTTIME, which also runs while the machine sleeps) and reads the device clock only
// once per session:
//   session start:  start = max(device clock now, last time seen)
//   any time later: now = start + (monotonic now - monotonic at session start)
// "Last time seen" is the guarded time, kept in the preference store under
// "clock_guard_last_seen" (UTC microseconds as decimal text) at session start and at most once a
// minute after. So setting the clock back, while running or between sessions, never moves the
// guarded time back: it goes on from the last time seen. Changes made while the game runs are
// ignored until the next session. A clock set forward between sessions cannot be told from time
// that really passed and is taken as it is. A stored time more than a week ahead of the device
// clock is not a clock set back but a broken clock or an edited store: it is logged and ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace engine {

/// Where the guard reads time, both in microseconds. Tests replace them.
struct ClockSources {
  /// The device clock: UTC since the Unix epoch; the player may set it to anything.
  std::function<int64_t()> wallMicros;
  /// Never jumps; any origin.
  std::function<int64_t()> monotonicMicros;

  /// The platform's clocks: on the desktop the real-time clock and CLOCK_BOOTTIME (which runs
  /// on while the machine sleeps), in a browser its date and page timer.
  static ClockSources System();
};

class GuardedClock final : public ClockGuard {
 public:
  explicit GuardedClock(ClockSources sources = ClockSources::System());

  /// The guarded local time. The first call starts the session (reads and writes the store, one
  /// durable commit); later calls cost two clock reads, plus a commit once a minute. Main thread.
  LocalDateTime Now() override;
  /// "ClockGuard: ..." with how far the device clock is from the guarded time.
  std::string status() const override;

  /// The guarded time as UTC microseconds since the epoch. Main thread.
  int64_t NowWallMicros();

 private:
  void StartSession();
  void Remember(int64_t guardedMicros);

  ClockSources sources_;
  bool started_ = false;
  int64_t startMicros_ = 0;
  int64_t startMonotonic_ = 0;
  int64_t rememberedMicros_ = 0;
};

/// A clock for headless runs and tests: a start date and time that runs on with the engine's
/// real time (simulated in headless runs), plus whatever a test advances it by.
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
