/*
 * Reads a stored value as the requested kind by testing which alternative it holds; no text is
 * parsed into a number.
 */
#include "engine/prefs/stored_value.h"

#include <limits>

namespace engine {

std::optional<PrefValue> ReadStoredValue(PrefKind kind, StoredRaw raw) {
  switch (kind) {
    case PrefKind::Int:
      // The range is tested before the cast: 2147483648 yields nullopt instead of wrapping to
      // -2147483648.
      if (const int64_t* v = std::get_if<int64_t>(&raw);
          v && *v >= std::numeric_limits<int32_t>::min() &&
          *v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(*v);
      return std::nullopt;
    case PrefKind::Float:
      if (const double* v = std::get_if<double>(&raw)) return static_cast<float>(*v);
      // A whole number is accepted too: 3 reads as 3.0f.
      if (const int64_t* v = std::get_if<int64_t>(&raw)) return static_cast<float>(*v);
      if (std::holds_alternative<std::monostate>(raw))
        return std::numeric_limits<float>::quiet_NaN();
      return std::nullopt;
    case PrefKind::String:
      if (std::string* v = std::get_if<std::string>(&raw)) return std::move(*v);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
