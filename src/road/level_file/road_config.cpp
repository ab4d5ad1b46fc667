/*
 * Loads and saves the level table as JSON. Loading resolves the content path, reads the file and
 * hands its text to LoadText, which moves the new records in only after both parsing and
 * conversion succeed, so a failure at either step leaves m_levels untouched.
 */
#include "road/level_file/road_config.h"

#include "platform/content_files.h"
#include "platform/files.h"
#include "platform/log.h"

std::optional<Ox_Level> RoadConfig::GetLevel(int i) const {
  if (i < 0 || i >= static_cast<int>(m_levels.size())) return std::nullopt;
  return m_levels[i];
}

void RoadConfig::LoadJSON() {
  const ContentFile& file = content::kLevels;
  std::optional<std::filesystem::path> path = Files::ContentPath(file.name);
  if (!path) return;
  Result<std::string> text = Files::ReadTextFile(*path);
  if (!text) {
    // A missing file stays silent only when its content entry allows that; other read errors are
    // logged.
    if (!(text.notFound && file.mayBeMissing)) WarnContent("LEVELS", file, text.error);
    return;
  }
  LoadText(*text, path->string());
}

void RoadConfig::LoadText(std::string_view text, std::string_view source) {
  if (text.empty()) return;
  Result<Json> json = ParseJson(text, source);
  // A parse error is carried over into data, so the single check below covers both failures.
  Result<Ox_LevelsData> data =
      json ? FromJson<Ox_LevelsData>(*json, source) : Result<Ox_LevelsData>::Fail(json.error);
  if (!data) {
    WarnContent("LEVELS", content::kLevels, data.error);
    return;
  }
  m_levels = std::move(data->levels);
}

bool RoadConfig::ToJSON() const {
  std::optional<std::filesystem::path> path = Files::ContentPath(content::kLevels.name);
  return path && SaveJsonFile(*path, ToJson(Ox_LevelsData{m_levels}));
}
