// The stats store's time: the first day of play, the day count and named timers.
//
// The first day is kept as the long date text of the player's locale ("first_start_day"), which
// stops reading back once the device's language changes. So the same day is also kept in a form
// no locale changes ("first_start_day_iso", "2026-12-23"): when the text no longer reads, the day
// count goes on from that copy and the text is written again in the new locale. Only when
// neither reads (an edited store) does the count start again from today, with a log line.
#include <cmath>
#include <optional>

#include "platform/date_text.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "playerdata/ox_stats.h"

namespace {

constexpr const char* kFirstStartDay = "first_start_day";
constexpr const char* kFirstStartDayIso = "first_start_day_iso";
constexpr const char* kTimerPrefix = "timer_";
constexpr double kSecondsPerDay = 86400;

// The locale-free copy holds a date alone.
std::optional<LocalDateTime> FirstDayCopy() {
  std::optional<LocalDateTime> day =
      LocalDateTime::FromIsoText(Prefs::GetString(kFirstStartDayIso, ""));
  if (day && *day != day->date()) return std::nullopt;
  return day;
}

void StoreFirstDay(const LocalDateTime& day) {
  Prefs::SetString(kFirstStartDay, DateText::LongDate(day));
  Prefs::SetString(kFirstStartDayIso, day.isoDate());
  Prefs::Save();
}

}  // namespace

void Ox_Stats::Load() {
  const LocalDateTime today = TimeNow().date();
  if (!Prefs::HasKey(kFirstStartDay)) StoreFirstDay(today);

  const std::string text = Prefs::GetString(kFirstStartDay, "");
  if (std::optional<LocalDateTime> day = DateText::Parse(text)) {
    _firstStart = day->date();
    // Stores from before the second copy existed get it now.
    if (Prefs::GetString(kFirstStartDayIso, "") != _firstStart.isoDate()) {
      Prefs::SetString(kFirstStartDayIso, _firstStart.isoDate());
      Prefs::Save();
    }
    return;
  }
  const std::string locale = DateText::LocaleName();
  if (std::optional<LocalDateTime> day = FirstDayCopy()) {
    LogWarning("STATS", "first_start_day '" + text + "' does not read in the locale " + locale +
                            "; counting days from the saved " + day->isoDate() +
                            " and writing it anew");
    _firstStart = *day;
  } else {
    LogWarning("STATS", "first_start_day '" + text + "' does not read in the locale " + locale +
                            " and there is no other copy; counting days from today");
    _firstStart = today;
  }
  StoreFirstDay(_firstStart);
}

LocalDateTime Ox_Stats::TimeNow() const {
  return Service<ClockGuard>::Get().Now();
}

int Ox_Stats::DaysFromStart() const {
  const double days = (TimeNow().localSeconds() - _firstStart.localSeconds()) / kSecondsPerDay;
  return static_cast<int>(days);  // truncates toward zero
}

void Ox_Stats::SetTimer(std::string_view name, int seconds) {
  const LocalDateTime expiry = TimeNow().AddSeconds(seconds);
  SetParam(std::string(kTimerPrefix) + std::string(name), DateText::DateAndTime(expiry));
}

float Ox_Stats::GetTimer(std::string_view name) const {
  const std::string key = std::string(kTimerPrefix) + std::string(name);
  const LocalDateTime now = TimeNow();
  std::optional<LocalDateTime> expiry;
  if (Prefs::HasKey(key)) {
    const std::string text = Prefs::GetString(key, "");
    expiry = DateText::Parse(text);
    if (!expiry && _reportedKeys.emplace(key).second)
      LogWarning("STATS", key + " '" + text + "' does not read in the locale " +
                              DateText::LocaleName() + "; the timer reads as expired");
  }
  // Unset or unreadable: the current time of day to the whole second, as its text would read.
  if (!expiry) expiry = now.AddSeconds(-(now.second - std::floor(now.second)));
  return static_cast<float>(expiry->localSeconds() - now.localSeconds());
}

bool Ox_Stats::HasTimer(std::string_view name) const {
  return HasParam(std::string(kTimerPrefix) + std::string(name)) && GetTimer(name) > 0;
}
