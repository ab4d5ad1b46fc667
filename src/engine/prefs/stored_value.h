// One reader of stored values for every store: a value as a file or document holds it is
// checked against its kind and range the same way on the desktop and in the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/prefs_store.h"

namespace engine {

enum class PrefKind { Int, Float, String };

/// A value as a store holds it before its kind is checked: nothing (a null), a whole number,
/// a number with a fraction, or a text.
using StoredRaw = std::variant<std::monostate, int64_t, double, std::string>;

/// The value of `kind` held in `raw`, or nullopt when it does not fit (a whole number outside
/// 32 bits, a text for a number, a number for a text): it then reads as absent. A null float
/// is NaN, which SQLite and JSON both keep as null.
std::optional<PrefValue> ReadStoredValue(PrefKind kind, StoredRaw raw);

}  // namespace engine
