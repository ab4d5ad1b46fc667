#include "engine/remote/remote_settings_cache.h"

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

std::optional<std::filesystem::path> RemoteSettingsCachePath() {
  return Files::DataPath("remote_settings_cache.json");
}

std::optional<CachedSettings> LoadCachedSettings() {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return std::nullopt;
  Result<Json> file = LoadJsonFile(*path);
  if (!file) {
    if (!file.notFound) LogWarning("REMOTE", file.error + "; the cached settings are ignored");
    return std::nullopt;
  }
  const Json& j = *file;
  if (!j.is_object() || !j.contains("source") || !j["source"].is_string() || !j.contains("etag") ||
      !j["etag"].is_string() || !j.contains("settings") || !j["settings"].is_object()) {
    LogWarning(
        "REMOTE",
        path->string() + ": expected source, etag and settings; the cached settings are ignored");
    return std::nullopt;
  }
  return CachedSettings{j["source"].get<std::string>(), j["etag"].get<std::string>(),
                        j["settings"]};
}

bool SaveCachedSettings(const CachedSettings& cached) {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return false;
  Json j = Json::object();
  j["source"] = cached.source;
  j["etag"] = cached.etag;
  j["settings"] = cached.document;
  return SaveJsonFile(*path, j);
}

}  // namespace engine
