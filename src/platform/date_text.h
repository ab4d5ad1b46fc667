// Dates and times written as the player's locale writes them, for values that the preference
// store keeps as text (the first day of play, timer expiries).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace DateText {

/// The long date of `t` in the device's locale, no time of day ("Wednesday, 23 December 2026").
/// Main thread (as every call here); cost: a format call.
std::string LongDate(const LocalDateTime& t);
/// The date and time of `t` to the second, in the device's locale's full form ("Wed Dec 23
/// 13:05:09 2026"); the fraction of the second is dropped.
std::string DateAndTime(const LocalDateTime& t);
/// Reads a text of either form back in the device's locale; a long date reads as that day at
/// 00:00:00. nullopt when the text is neither form in this locale (for example it was written
/// while the device had another language) or names no real date. Never logs: the caller knows
/// what it falls back to.
std::optional<LocalDateTime> Parse(std::string_view text);
/// The locale these texts use: LC_ALL, else LC_TIME, else LANG of the environment, or "C" when
/// that locale is not installed.
std::string LocaleName();

}  // namespace DateText
