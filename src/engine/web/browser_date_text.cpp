// Date texts in a browser: the page's Intl formats them in the player's language, with no
// locale files (browser_dates.js does the work). A text reads back when it is exactly what this
// locale writes for some date.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/clock/date_text.h"
#include "platform/date_text.h"
#include "platform/log.h"

namespace {

EM_JS(char*, DateTextFormat, (int form, int y, int mo, int d, int h, int mi, int s), {
  const text = Module.ringfallDates.format(form, [ y, mo, d, h, mi, s ]);
  return allocateUTF8(text);
});

// Fills six ints (year, month, day, hour, minute, second); 0 when the text is not of the form.
EM_JS(int, DateTextParse, (int form, const char* text, int* fields), {
  const got = Module.ringfallDates.parse(form, UTF8ToString(text));
  if (!got) return 0;
  for (var i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = got[i];
  return 1;
});

EM_JS(char*, DateTextLocale, (), {
  const text = new Intl.DateTimeFormat(Module.ringfallDates.locale).resolvedOptions().locale;
  return allocateUTF8(text);
});

// 1 when the browser has the locale `tag`, which is then used; an empty tag: the browser's own.
EM_JS(int, DateTextUseLocale, (const char* tag), {
  const name = UTF8ToString(tag);
  if (!name) {
    Module.ringfallDates.locale = undefined;
    return 1;
  }
  try {
    if (!Intl.DateTimeFormat.supportedLocalesOf([name]).length) return 0;
  } catch (e) {
    return 0;
  }
  Module.ringfallDates.locale = name;
  return 1;
});

std::string Taken(char* text) {
  std::string copy(text);
  std::free(text);
  return copy;
}

// browser_dates.js numbers the forms as DateForm does: 0 long date, 1 date and time.
int FormNumber(engine::DateForm form) {
  return form == engine::DateForm::kLongDate ? 0 : 1;
}

}  // namespace

std::string DateText::LocaleName() {
  return Taken(DateTextLocale());
}

namespace engine {

std::string FormatDate(DateForm form, const LocalDateTime& t) {
  return Taken(DateTextFormat(FormNumber(form), t.year, t.month, t.day, t.hour, t.minute,
                              static_cast<int>(t.second)));
}

std::optional<LocalDateTime> ParseDate(DateForm form, const std::string& text) {
  int f[6] = {};
  if (!DateTextParse(FormNumber(form), text.c_str(), f)) return std::nullopt;
  return LocalDateTime{f[0], f[1], f[2], f[3], f[4], static_cast<double>(f[5])};
}

bool SetDateLocale(const std::string& name) {
  // A C library name ("de_DE.UTF-8") is read as the language tag it stands for ("de-DE").
  std::string tag = name.substr(0, name.find('.'));
  for (char& c : tag)
    if (c == '_') c = '-';
  if (tag == "C" || tag == "POSIX") tag = "en-US";
  if (DateTextUseLocale(tag.c_str())) return true;
  LogWarning("CLOCK", "the locale '" + name + "' is not known to this browser; dates stay in " +
                          DateText::LocaleName());
  return false;
}

}  // namespace engine
