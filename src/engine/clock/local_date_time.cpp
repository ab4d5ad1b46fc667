/*
 * Reads and writes calendar dates as ISO text, turns them into day and second counts and back, and
 * converts UTC microseconds to local time. The counts treat the local date as a plain calendar of
 * 86400-second days, so the time zone enters only in LocalFromWallMicros. FromLocalSeconds undoes
 * localSeconds, up to the rounding of doubles.
 */
#include "engine/clock/local_date_time.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kSecondsPerDay = 86400;

// A run of exactly `digits` decimal digits at `p`, then `p` moved past it.
bool ReadField(const char*& p, const char* end, int digits, int& out) {
  if (end - p < digits) return false;
  out = 0;
  for (const char* last = p + digits; p < last; ++p) {
    if (*p < '0' || *p > '9') return false;
    out = out * 10 + (*p - '0');
  }
  return true;
}

bool ReadSeparator(const char*& p, const char* end, char c) {
  if (p == end || *p != c) return false;
  ++p;
  return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromIsoText(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  LocalDateTime t;
  // The chain runs left to right and each reader moves `p` past its part, so the order here is the
  // order in the text.
  if (!ReadField(p, end, 4, t.year) || !ReadSeparator(p, end, '-') ||
      !ReadField(p, end, 2, t.month) || !ReadSeparator(p, end, '-') || !ReadField(p, end, 2, t.day))
    return std::nullopt;
  // The time may be absent but not partial: "2024-03-01" and "2024-03-01T12:30" pass,
  // "2024-03-01T12" doesn't.
  if (p != end && (!ReadSeparator(p, end, 'T') || !ReadField(p, end, 2, t.hour) ||
                   !ReadSeparator(p, end, ':') || !ReadField(p, end, 2, t.minute)))
    return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(t.year), std::chrono::month(unsigned(t.month)),
                            std::chrono::day(unsigned(t.day))};
  // Left-over text such as seconds is refused, and so is a day its month lacks, such as
  // 2023-02-29.
  if (p != end || !date.ok() || t.hour > 23 || t.minute > 59) return std::nullopt;
  return t;
}

std::string LocalDateTime::isoDate() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

int64_t LocalDateTime::dayNumber() const {
  using namespace std::chrono;
  const sys_days days{
      year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}};
  return days.time_since_epoch().count();
}

// 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
double LocalDateTime::localSeconds() const {
  return static_cast<double>(dayNumber()) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}

LocalDateTime LocalDateTime::FromLocalSeconds(double seconds) {
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps the rest of the day from going negative before 1970: -1
  // s gives day -1 and 86399 s, which is 1969-12-31 23:59:59.
  const double dayCount = std::floor(seconds / kSecondsPerDay);
  double rest = seconds - dayCount * kSecondsPerDay;
  const year_month_day ymd{sys_days{days{static_cast<int64_t>(dayCount)}}};
  LocalDateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600);
  rest -= t.hour * 3600.0;
  t.minute = static_cast<int>(rest / 60);
  t.second = rest - t.minute * 60.0;
  return t;
}

namespace engine {

LocalDateTime LocalFromWallMicros(int64_t wallMicros) {
  constexpr int64_t kMicros = 1'000'000;
  int64_t seconds = wallMicros / kMicros;
  int64_t fraction = wallMicros % kMicros;
  // Integer division rounds towards zero, so times before the epoch leave a negative remainder:
  // -500000 becomes second -1 and fraction 500000.
  if (fraction < 0) {
    fraction += kMicros;
    --seconds;
  }
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  // localtime_r fills the caller's struct, where localtime would share one static result between
  // threads.
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1,
          local.tm_mday,        local.tm_hour,
          local.tm_min,         local.tm_sec + static_cast<double>(fraction) / kMicros};
}

}  // namespace engine
