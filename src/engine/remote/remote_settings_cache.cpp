/*
 * Stores the settings as one JSON object with the members source, etag and settings, and reads
 * them back with the same checks a fetched document gets. Loading goes from a size-capped read
 * through the parse and the shape check to the values, and a failure at one of these steps yields
 * no cached copy. An unsafe ETag alone is dropped while the values are kept.
 */
#include "engine/remote/remote_settings_cache.h"

#include "engine/remote/remote_document.h"
#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {

// The values of the largest document, in compact form, with room for the source and the ETag.
constexpr size_t kMaxCacheBytes = kMaxDocumentBytes + 4096;

}  // namespace

std::optional<std::filesystem::path> RemoteSettingsCachePath() {
  return Files::DataPath("remote_settings_cache.json");
}

std::optional<CachedSettings> LoadCachedSettings() {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return std::nullopt;
  Result<std::string> text = Files::ReadTextFile(*path, kMaxCacheBytes);
  // A failed read is carried over with its notFound flag, which lets the check below stay silent
  // when there is simply no file yet.
  Result<Json> file = text ? ParseRemoteDocument(*text, path->string())
                           : Result<Json>::Fail(text.error, text.notFound);
  if (!file) {
    if (!file.notFound) LogWarning("REMOTE", file.error + "; the cached settings are ignored");
    return std::nullopt;
  }
  const Json& j = *file;
  // Each member is tested for presence before it is indexed, and the object test comes before
  // both.
  if (!j.is_object() || !j.contains("source") || !j["source"].is_string() || !j.contains("etag") ||
      !j["etag"].is_string() || !j.contains("settings") || !j["settings"].is_object()) {
    LogWarning(
        "REMOTE",
        path->string() + ": expected source, etag and settings; the cached settings are ignored");
    return std::nullopt;
  }
  Result<RemoteValues> values = ValuesFromJson(j["settings"], path->string() + " /settings");
  if (!values) {
    LogWarning("REMOTE", values.error + "; the cached settings are ignored");
    return std::nullopt;
  }
  std::string etag = j["etag"].get<std::string>();
  if (!IsHeaderSafe(etag)) {
    LogWarning("REMOTE", path->string() + ": the stored ETag is not a plain header value; the " +
                             "next fetch asks without it");
    etag.clear();
  }
  return CachedSettings{j["source"].get<std::string>(), std::move(etag), std::move(*values)};
}

bool SaveCachedSettings(const CachedSettings& cached) {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return false;
  Json j = Json::object();
  j["source"] = DescribeSource(cached.source);
  // Checked on writing as well as on loading; an unsafe ETag is stored as empty text, so the file
  // keeps the member that loading requires.
  j["etag"] = IsHeaderSafe(cached.etag) ? cached.etag : "";
  j["settings"] = JsonFromValues(cached.values);
  return Files::WriteTextFile(*path, DumpJson(j) + "\n", Files::kPrivateFile);
}

}  // namespace engine
