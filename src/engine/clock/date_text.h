// The locale of date texts (platform/date_text.h): the environment's, unless the app or a test
// picks one. Each platform writes and reads the two forms of date text; date_forms.cpp builds
// the platform calls on them.
#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

namespace engine {

/// Date texts use the locale `name` from now on ("C", "de_DE.UTF-8"); an empty name goes back
/// to the environment's choice. False (logged) when the locale is not installed; the locale in
/// use then stays. Main thread.
bool SetDateLocale(const std::string& name);

enum class DateForm { kLongDate, kDateAndTime };

/// `t` written in `form` in the locale in use. Main thread.
std::string FormatDate(DateForm form, const LocalDateTime& t);
/// A text that is exactly `form` in the locale in use, read back; nullopt otherwise.
std::optional<LocalDateTime> ParseDate(DateForm form, const std::string& text);

}  // namespace engine
