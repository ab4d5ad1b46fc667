// A device clock that a test sets and moves: the wall clock the player can change, and the
// monotonic clock that only moves with time passing. Feeds engine::GuardedClock.
#pragma once

#include <time.h>

#include <cstdint>

#include "engine/clock/clock_guards.h"

class FakeDeviceClock {
 public:
  static constexpr int64_t kSecond = 1'000'000;

  /// The wall clock at this local date and time (the process's time zone).
  void SetLocal(int year, int month, int day, int hour, int minute, int second = 0) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    wall_ = static_cast<int64_t>(mktime(&t)) * kSecond;
  }
  /// Time passes: both clocks move on.
  void Pass(double seconds) {
    const auto d = static_cast<int64_t>(seconds * kSecond);
    wall_ += d;
    monotonic_ += d;
  }
  /// The player sets the device clock by `seconds` (back when negative); no time passes.
  void SetWallBy(double seconds) { wall_ += static_cast<int64_t>(seconds * kSecond); }

  int64_t wall() const { return wall_; }
  engine::ClockSources sources() {
    return {[this] { return wall_; }, [this] { return monotonic_; }};
  }

 private:
  int64_t wall_ = 0;
  int64_t monotonic_ = 1000 * kSecond;
};
