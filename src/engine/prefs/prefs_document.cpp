/*
 * Turns a map of preference values into a JSON document and back, writing each value as a pair of
 * kind letter and payload. Text passes a measuring step, then the parser, then the reader that
 * also accepts a document parsed elsewhere. Limits on size and depth apply only on the text path.
 * A malformed entry does not fail the document: its key is set aside and the rest is still read.
 */
#include "engine/prefs/prefs_document.h"

#include "engine/prefs/stored_value.h"
#include "platform/json.h"

namespace engine {
namespace {

// The position of a letter is cast to PrefKind in FromEntry, so this order must match that enum,
// and the letters must match those PrefsDocumentJson writes.
constexpr const char* kKindLetters[] = {"i", "f", "s"};
// The document, and the entries in it.
constexpr int kDepth = 2;

std::optional<PrefValue> FromEntry(const JsonMap& entry) {
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::nullopt;
  const std::string& letter = entry[0].get_ref<const std::string&>();
  const JsonMap& v = entry[1];
  for (size_t kind = 0; kind < std::size(kKindLetters); ++kind) {
    if (letter != kKindLetters[kind]) continue;
    StoredRaw raw;
    // This test comes first because an unsigned number also counts as an integer:
    // 9223372036854775808 read as int64_t would turn negative, so it goes on as a double. A null
    // leaves the raw value empty for ReadStoredValue to judge; a boolean, array or object is
    // refused here.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      raw = v.get<double>();
    else if (v.is_number_integer())
      raw = v.get<int64_t>();
    else if (v.is_number_float())
      raw = v.get<double>();
    else if (v.is_string())
      raw = v.get<std::string>();
    else if (!v.is_null())
      return std::nullopt;
    return ReadStoredValue(static_cast<PrefKind>(kind), std::move(raw));
  }
  return std::nullopt;
}

}  // namespace

JsonMap PrefsDocumentJson(const PrefValues& values) {
  JsonMap document = JsonMap::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      document[key] = JsonMap::array({"i", *i});
    else if (const float* f = std::get_if<float>(&value))
      document[key] = JsonMap::array({"f", *f});
    else
      document[key] = JsonMap::array({"s", std::get<std::string>(value)});
  }
  return document;
}

std::string PrefsDocumentText(const PrefValues& values) {
  return DumpJson(PrefsDocumentJson(values));
}

Result<PrefsDocument> ReadPrefsDocument(std::string_view text, std::string_view source) {
  // One member per value; the arrays of the entries add none.
  const JsonShape shape = MeasureJson(text, kDepth, kMaxPrefsDocumentKeys);
  if (shape.depth > kDepth)
    return Result<PrefsDocument>::Fail(std::string(source) + ": nested deeper than entries");
  if (shape.members > kMaxPrefsDocumentKeys)
    return Result<PrefsDocument>::Fail(std::string(source) + ": more than " +
                                       std::to_string(kMaxPrefsDocumentKeys) + " values");
  Result<JsonMap> document = ParseJsonMap(text, source);
  if (!document) return Result<PrefsDocument>::Fail(document.error);
  return ReadPrefsDocumentJson(*document, source);
}

Result<PrefsDocument> ReadPrefsDocumentJson(const JsonMap& document, std::string_view source) {
  if (!document.is_object())
    return Result<PrefsDocument>::Fail(std::string(source) + ": not an object");
  PrefsDocument read;
  for (const auto& [key, entry] : document.items()) {
    // An entry such as ["x", 1], with an unknown letter, ends up among the unreadable keys, so the
    // caller can tell it from a key that was never there.
    if (std::optional<PrefValue> value = FromEntry(entry))
      read.values.insert_or_assign(key, std::move(*value));
    else
      read.unreadableKeys.push_back(key);
  }
  return Result<PrefsDocument>::Ok(std::move(read));
}

}  // namespace engine
