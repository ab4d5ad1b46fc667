// Stored values as one JSON document that keeps each value's kind: the browser's store and the
// store a replay starts from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "platform/json.h"

namespace engine {

/// {"key": ["i", 3] | ["f", 0.5] | ["s", "text"]}: the kind travels with the value.
Json PrefsDocument(const PrefValues& values);
/// One entry's value; nullopt when it is not of that form.
std::optional<PrefValue> PrefValueFromDocument(const Json& entry);
/// Every readable entry of a document; unreadable entries are left out and named in `skipped`.
PrefValues PrefValuesFromDocument(const Json& document,
                                  std::vector<std::string>* skipped = nullptr);

}  // namespace engine
