#include "engine/prefs/prefs_document.h"

namespace engine {

Json PrefsDocument(const PrefValues& values) {
  Json document = Json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      document[key] = Json::array({"i", *i});
    else if (const float* f = std::get_if<float>(&value))
      document[key] = Json::array({"f", json_detail::NumberFromFloat(*f)});
    else
      document[key] = Json::array({"s", std::get<std::string>(value)});
  }
  return document;
}

std::optional<PrefValue> PrefValueFromDocument(const Json& entry) {
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::nullopt;
  const std::string kind = entry[0].get<std::string>();
  const Json& v = entry[1];
  if (kind == "i" && v.is_number_integer()) return PrefValue(v.get<int32_t>());
  if (kind == "f" && v.is_number()) return PrefValue(v.get<float>());
  if (kind == "s" && v.is_string()) return PrefValue(v.get<std::string>());
  return std::nullopt;
}

PrefValues PrefValuesFromDocument(const Json& document, std::vector<std::string>* skipped) {
  PrefValues values;
  if (!document.is_object()) return values;
  for (const auto& [key, entry] : document.items()) {
    if (std::optional<PrefValue> value = PrefValueFromDocument(entry))
      values.insert_or_assign(key, std::move(*value));
    else if (skipped)
      skipped->push_back(key);
  }
  return values;
}

}  // namespace engine
