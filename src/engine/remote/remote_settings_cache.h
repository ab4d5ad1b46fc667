// The last good remote settings document, kept in the data directory with its ETag, so a launch
// without network plays with the values last fetched and an unchanged document costs a 304.
#pragma once

#include <optional>
#include <string>

#include "platform/json.h"
#include "platform/remote_settings.h"

namespace engine {

struct CachedSettings {
  /// The URL the values came from, without user, password or query (DescribeSource): a copy
  /// serves only that source, and no key in a URL is kept on disk.
  std::string source;
  std::string etag;  // empty when the server sent none, or when the stored one was unsafe
  RemoteValues values;
};

/// The file remote_settings_cache.json in the data directory.
std::optional<std::filesystem::path> RemoteSettingsCachePath();
/// The cached copy, or nullopt when there is none or it is broken (logged, then ignored). A file
/// larger than the cache can be is not read.
std::optional<CachedSettings> LoadCachedSettings();
/// Replaces the cached copy atomically with the values in compact form, readable by the player
/// only (0600). False (logged) on failure. Any thread.
bool SaveCachedSettings(const CachedSettings& cached);

}  // namespace engine
