// The last good remote settings document, kept in the data directory with its ETag, so a launch
// without network plays with the values last fetched and an unchanged document costs a 304.
#pragma once

#include <optional>
#include <string>

#include "platform/json.h"

namespace engine {

struct CachedSettings {
  std::string source;  // the URL the document came from: a copy serves only that source
  std::string etag;    // empty when the server sent none
  Json document;       // the object as received
};

/// The file remote_settings_cache.json in the data directory.
std::optional<std::filesystem::path> RemoteSettingsCachePath();
/// The cached copy, or nullopt when there is none or it is broken (logged, then ignored).
std::optional<CachedSettings> LoadCachedSettings();
/// Replaces the cached copy atomically. False (logged) on failure. Any thread.
bool SaveCachedSettings(const CachedSettings& cached);

}  // namespace engine
