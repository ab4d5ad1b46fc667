/*
 * Loads the level table from a content file and swaps it in only after both parsing and field
 * conversion succeed, so a failure leaves m_levels untouched. Lookups are bounds-checked and hand
 * out a copy of the record.
 */
#include "road/level_file/road_config.h"

#include "platform/files.h"
#include "platform/log.h"

namespace {
constexpr const char* kResource = "levels";
constexpr const char* kFileName = "levels.json";
}  // namespace

std::optional<Ox_Level> RoadConfig::GetLevel(int i) const {
  if (i < 0 || i >= static_cast<int>(m_levels.size())) return std::nullopt;
  return m_levels[i];
}

void RoadConfig::LoadJSON() {
  std::optional<std::filesystem::path> path = Files::ContentPath(kFileName);
  if (!path) return;
  Result<std::string> text = Files::ReadTextFile(*path);
  // A missing table is no error: the scene's records serve.
  if (!text) {
    if (!text.notFound) LogWarning("LEVELS", text.error + "; the level table stays as it was");
    return;
  }
  LoadText(*text, path->string());
}

void RoadConfig::LoadText(std::string_view text, std::string_view source) {
  if (text.empty()) return;
  Result<Json> json = ParseJson(text, source);
  // A parse failure is carried into the same Result type, so the one check below handles bad
  // syntax and bad fields alike.
  Result<Ox_LevelsData> data =
      json ? FromJson<Ox_LevelsData>(*json, source) : Result<Ox_LevelsData>::Fail(json.error);
  if (!data) {
    LogWarning("LEVELS", data.error + "; the level table stays as it was");
    return;
  }
  // The list is replaced as a whole; old and new records are not merged.
  m_levels = std::move(data->levels);
}

bool RoadConfig::ToJSON() const {
  return SaveContentJson(kResource, ToJson(Ox_LevelsData{m_levels}));
}
