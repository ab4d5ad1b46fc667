// A remote settings document: one flat JSON object of key -> number, boolean or text, and the
// last good one kept in the data directory with its ETag, so a launch without network plays with
// the values last fetched and an unchanged document costs a 304.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/remote_settings.h"
#include "platform/result.h"

namespace engine {

/// A settings document larger than this is refused before it is parsed.
inline constexpr size_t kMaxDocumentBytes = 1u << 20;
/// Settings are one flat object: any nesting deeper than this is refused at parse time, so no
/// copy, write or walk of a document ever recurses far.
inline constexpr int kMaxDocumentDepth = 32;

/// The game reads a dozen settings; a document of more keys than this is refused before it is
/// parsed, so none holds a frame for long (60,000 keys took seconds).
inline constexpr size_t kMaxDocumentKeys = 4096;

/// `text` parsed as JSON, refused (naming `source`) when larger, nested deeper or holding more
/// keys (object members at any depth) than the bounds above. Keys go into a map.
Result<JsonMap> ParseRemoteDocument(std::string_view text, std::string_view source,
                                    size_t maxKeys = kMaxDocumentKeys);

/// The values as a flat JSON object, for the cache.
JsonMap JsonFromValues(const RemoteValues& values);

/// Whether `value` may go into an HTTP header: at most 256 printable ASCII bytes, so no CR, LF
/// or other control byte can add a header of its own.
bool IsHeaderSafe(std::string_view value);

/// The values of `document`, which must be an object (else the failure names `source`). Keys
/// whose value is null, an array, an object or a whole number beyond 64 bits are left out, one
/// "REMOTE" log line each; the other keys still count.
Result<RemoteValues> ValuesFromJson(const JsonMap& document, std::string_view source);

/// `source` safe for a log line: a URL loses its user, password and query, where keys may sit.
std::string DescribeSource(std::string_view source);

// The cached copy.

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
