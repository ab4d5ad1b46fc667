// The player's store as one JSON document, as the browser's storage keeps it:
// {"key": ["i", 3] | ["f", 0.5] | ["s", "text"]}, the kind travelling with the value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "platform/json.h"
#include "platform/result.h"

namespace engine {

/// The document of `values` (the browser's store, the store a replay starts from).
JsonMap PrefsDocumentJson(const PrefValues& values);
/// The same, compact text.
std::string PrefsDocumentText(const PrefValues& values);

struct PrefsDocument {
  PrefValues values;
  /// Keys whose entry does not fit its kind (ReadStoredValue): they read as absent.
  std::vector<std::string> unreadableKeys;
};
/// A player's store holds a few hundred values; a document of more is refused before it is
/// parsed, so that none holds the start for long.
inline constexpr size_t kMaxPrefsDocumentKeys = 10000;

/// The values of a document; fails (naming `source`) when it is no JSON object or holds more
/// than kMaxPrefsDocumentKeys keys.
Result<PrefsDocument> ReadPrefsDocument(std::string_view text, std::string_view source);
/// The values of a document already parsed (and so already bounded by its file's size).
Result<PrefsDocument> ReadPrefsDocumentJson(const JsonMap& document, std::string_view source);

}  // namespace engine
