// The platform's date texts on top of the two forms each backend writes and reads.
#include "engine/clock/date_text.h"
#include "platform/date_text.h"

namespace DateText {

std::string LongDate(const LocalDateTime& t) {
  return engine::FormatDate(engine::DateForm::kLongDate, t);
}
std::string DateAndTime(const LocalDateTime& t) {
  return engine::FormatDate(engine::DateForm::kDateAndTime, t);
}

std::optional<LocalDateTime> Parse(std::string_view text) {
  const std::string copy(text);
  if (auto full = engine::ParseDate(engine::DateForm::kDateAndTime, copy)) return full;
  return engine::ParseDate(engine::DateForm::kLongDate, copy);
}

}  // namespace DateText
