// The clock guard: the current local date and time, guarded against changes of the device clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/service.h"

/// A local calendar date and time of day, without a time zone.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0;
  double second = 0;  // [0, 60), with its fraction

  /// Days from 1970-01-01 to this date (negative before it).
  int64_t dayNumber() const;
  /// Seconds from 1970-01-01 00:00 on the local calendar. Differences are durations on the
  /// wall clock (an hour of daylight-saving change is not seen).
  double localSeconds() const;
  static LocalDateTime FromLocalSeconds(double seconds);
  /// The same wall-clock time `seconds` later (earlier when negative).
  LocalDateTime AddSeconds(double seconds) const {
    return FromLocalSeconds(localSeconds() + seconds);
  }
  /// Midnight of the same date.
  LocalDateTime date() const { return {year, month, day}; }
  /// Reads "YYYY-MM-DD" (midnight) or "YYYY-MM-DDTHH:MM"; nullopt unless the text is exactly
  /// that and names a real date and time of day.
  static std::optional<LocalDateTime> FromIsoText(std::string_view text);
  /// "YYYY-MM-DD", the date alone.
  std::string isoDate() const;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class ClockGuard {
 public:
  virtual ~ClockGuard() = default;
  /// The current local date and time. Cheap; main thread.
  virtual LocalDateTime Now() = 0;
  /// One line on where the time comes from, for diagnostics.
  virtual std::string status() const = 0;
};

/// Headless: a simulated clock that starts at a fixed date and runs with the simulated real time
/// (engine/clock/clock_guards.h), so runs are deterministic.
template <>
std::unique_ptr<ClockGuard> Service<ClockGuard>::NewHeadless();
