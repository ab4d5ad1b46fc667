#include <chrono>
#include <cmath>

#include "platform/clock.h"

namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

int64_t LocalDateTime::dayNumber() const {
  using namespace std::chrono;
  const sys_days days{
      year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}};
  return days.time_since_epoch().count();
}

double LocalDateTime::localSeconds() const {
  return static_cast<double>(dayNumber()) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}

LocalDateTime LocalDateTime::FromLocalSeconds(double seconds) {
  using namespace std::chrono;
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
