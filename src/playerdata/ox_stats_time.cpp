// The stats store's time: the first day of play, the day count and named timers.
//
// The first day is kept as the long date text of the player's locale ("first_start_day"), which
// stops reading back once the device's language changes. So the same day is also kept in a form
// no locale changes ("first_start_day_iso", "2026-12-23"): when the text no longer reads, the day
// count goes on from that copy and the text is written again in the new locale. Only when
// neither reads (an edited store) does the count start again from today, with a log line.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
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

std::string IsoDate(const LocalDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::optional<LocalDateTime> ParseIsoDate(std::string_view text) {
  int parts[3] = {};
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (p == end || *p++ != '-')) return std::nullopt;
    auto [next, error] = std::from_chars(p, end, parts[i]);
    if (error != std::errc()) return std::nullopt;
    p = next;
  }
  const std::chrono::year_month_day date{std::chrono::year(parts[0]),
                                         std::chrono::month(static_cast<unsigned>(parts[1])),
                                         std::chrono::day(static_cast<unsigned>(parts[2]))};
  if (p != end || !date.ok()) return std::nullopt;
  return LocalDateTime{parts[0], parts[1], parts[2]};
}

void StoreFirstDay(const LocalDateTime& day) {
  Prefs::SetString(kFirstStartDay, DateText::LongDate(day));
  Prefs::SetString(kFirstStartDayIso, IsoDate(day));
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
    if (Prefs::GetString(kFirstStartDayIso, "") != IsoDate(_firstStart)) {
      Prefs::SetString(kFirstStartDayIso, IsoDate(_firstStart));
      Prefs::Save();
    }
    return;
  }
  const std::string locale = DateText::LocaleName();
  if (std::optional<LocalDateTime> day = ParseIsoDate(Prefs::GetString(kFirstStartDayIso, ""))) {
    LogWarning("STATS", "first_start_day '" + text + "' does not read in the locale " + locale +
                            "; counting days from the saved " + IsoDate(*day) +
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
