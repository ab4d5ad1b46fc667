// Date texts through the C library's locale data: names of days and months and the full
// date-and-time form come from the device's locale, so a text written under one language need
// not read back under another.
#include "platform/date_text.h"

#include <locale.h>
#include <time.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/clock/date_text.h"
#include "platform/log.h"

namespace {

// In the "C" locale the long form reads "Monday, 01 January 2024"; "%c" is the locale's own date
// and time.
const char* Pattern(engine::DateForm form) {
  return form == engine::DateForm::kLongDate ? "%A, %d %B %Y" : "%c";
}

struct DateLocale {
  locale_t handle = nullptr;
  std::string name;
};

// The first variable that is set and not empty decides. If its locale can't be loaded, the search
// stops there and "C" is used, not the next variable.
DateLocale FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    if (locale_t handle = newlocale(LC_TIME_MASK, value, nullptr)) return {handle, value};
    break;
  }
  return {newlocale(LC_TIME_MASK, "C", nullptr), "C"};
}

DateLocale current;

// Loads the environment's locale on first use; the handle then belongs to `current` until
// SetDateLocale replaces it.
const DateLocale& Locale() {
  if (!current.handle) current = FromEnvironment();
  return current;
}

tm ToTm(const LocalDateTime& t) {
  using namespace std::chrono;
  const year_month_day date{year(t.year), month(static_cast<unsigned>(t.month)),
                            day(static_cast<unsigned>(t.day))};
  const sys_days day{date};
  tm out{};
  out.tm_year = t.year - 1900;
  out.tm_mon = t.month - 1;
  out.tm_mday = t.day;
  // strftime takes the weekday name from tm_wday and doesn't derive it from the date, so it is
  // computed here: 1 March 2024 gives 5 (Friday), and a tm_yday of 31 + 29 = 60.
  out.tm_wday = static_cast<int>(weekday(day).c_encoding());
  out.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
  out.tm_hour = t.hour;
  out.tm_min = t.minute;
  out.tm_sec = static_cast<int>(std::floor(t.second));
  out.tm_isdst = -1;
  return out;
}

}  // namespace

std::string DateText::LocaleName() {
  return Locale().name;
}

namespace engine {

std::string FormatDate(DateForm form, const LocalDateTime& t) {
  const tm fields = ToTm(t);
  char buffer[256];
  // strftime_l returns 0 when the text doesn't fit the buffer, which makes the result an empty
  // string.
  const size_t n = strftime_l(buffer, sizeof(buffer), Pattern(form), &fields, Locale().handle);
  return std::string(buffer, n);
}

// The text must be all of one form: trailing words would mean another form or another locale.
std::optional<LocalDateTime> ParseDate(DateForm form, const std::string& text) {
  using namespace std::chrono;
  // Zeroed because the long form holds no time of day: such a date reads back as midnight.
  tm fields{};
  const char* end = strptime_l(text.c_str(), Pattern(form), &fields, Locale().handle);
  if (!end) return std::nullopt;
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (*end) return std::nullopt;
  const year_month_day date{year(fields.tm_year + 1900), month(fields.tm_mon + 1),
                            day(fields.tm_mday)};
  // Parsing checks each field's range by itself, so 31 February can get this far and is refused
  // here.
  if (!date.ok()) return std::nullopt;
  return LocalDateTime{fields.tm_year + 1900, fields.tm_mon + 1,
                       fields.tm_mday,        fields.tm_hour,
                       fields.tm_min,         static_cast<double>(fields.tm_sec)};
}

// Loads the new locale before freeing the old one, so a failed load leaves `current` usable.
bool SetDateLocale(const std::string& name) {
  DateLocale next;
  if (name.empty()) {
    next = FromEnvironment();
  } else if (locale_t handle = newlocale(LC_TIME_MASK, name.c_str(), nullptr)) {
    next = {handle, name};
  } else {
    LogWarning("CLOCK",
               "the locale '" + name + "' is not installed; dates stay in " + Locale().name);
    return false;
  }
  // The handle is still null when no date text has been needed yet.
  if (current.handle) freelocale(current.handle);
  current = next;
  return true;
}

}  // namespace engine
