/*
 * Bounds and parses the JSON of remote settings, converts it to typed values and back, and keeps
 * one cached copy on disk. Fetched text and the cached copy both pass through ParseRemoteDocument,
 * then ValuesFromJson, which drops a single unusable key rather than failing the whole document.
 * Saving and loading the copy depend on each other: the source is stored in DescribeSource's form,
 * and an ETag that is not header-safe becomes empty on either side.
 */
#include "engine/remote/remote_document.h"

#include <variant>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {

// The values of the largest document, in compact form, with room for the source and the ETag.
constexpr size_t kMaxCacheBytes = kMaxDocumentBytes + 4096;
// The settings and the copy's own source, etag and settings.
constexpr size_t kMaxCacheKeys = kMaxDocumentKeys + 3;

}  // namespace

// The checks run before ParseJsonMap builds anything: first the byte count, then the depth and
// member count from MeasureJson. Each limit is inclusive, so a document with exactly maxKeys
// members is still parsed.
Result<JsonMap> ParseRemoteDocument(std::string_view text, std::string_view source,
                                    size_t maxKeys) {
  if (text.size() > kMaxDocumentBytes)
    return Result<JsonMap>::Fail(std::string(source) + ": larger than a megabyte");
  const JsonShape shape = MeasureJson(text, kMaxDocumentDepth, maxKeys);
  if (shape.depth > kMaxDocumentDepth)
    return Result<JsonMap>::Fail(std::string(source) + ": nested deeper than " +
                                 std::to_string(kMaxDocumentDepth) + " levels");
  if (shape.members > maxKeys)
    return Result<JsonMap>::Fail(std::string(source) + ": more than " + std::to_string(maxKeys) +
                                 " keys; not read");
  return ParseJsonMap(text, source);
}

// Each alternative is assigned with its own type, so true is written as true and not as 1, and
// ValuesFromJson finds the same kind again when the copy is loaded.
JsonMap JsonFromValues(const RemoteValues& values) {
  JsonMap object = JsonMap::object();
  for (const auto& [key, value] : values)
    std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
  return object;
}

// Only printable ASCII passes, which keeps out the CR and LF that would end a header line. Bytes
// from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above 0x7e). An
// empty value passes.
bool IsHeaderSafe(std::string_view value) {
  if (value.size() > 256) return false;
  for (char c : value)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

Result<RemoteValues> ValuesFromJson(const JsonMap& document, std::string_view source) {
  if (!document.is_object())
    return Result<RemoteValues>::Fail(std::string(source) + ": expected an object of settings");
  RemoteValues values;
  for (const auto& [key, value] : document.items()) {
    // is_number_integer also holds for unsigned numbers, so those are excluded here and checked
    // against INT64_MAX next: 9223372036854775807 is kept, while 9223372036854775808 falls through
    // to the warning.
    if (value.is_number_integer() && !value.is_number_unsigned())
      values.emplace(key, value.get<int64_t>());
    else if (value.is_number_unsigned() && value.get<uint64_t>() <= INT64_MAX)
      values.emplace(key, static_cast<int64_t>(value.get<uint64_t>()));
    else if (value.is_number_float())
      values.emplace(key, value.get<double>());
    else if (value.is_boolean())
      values.emplace(key, value.get<bool>());
    else if (value.is_string())
      values.emplace(key, value.get<std::string>());
    else if (value.is_number_unsigned())
      LogWarning("REMOTE", std::string(source) + ": /" + key + ": whole number " + value.dump() +
                               " is beyond 64 bits; key ignored");
    else
      LogWarning("REMOTE", std::string(source) + ": /" + key + ": expected a number, true, false" +
                               " or a text, found " + value.type_name() + "; key ignored");
  }
  return Result<RemoteValues>::Ok(std::move(values));
}

// Shortens a URL for log lines and the cached copy by dropping the query, the fragment and any
// user part; text without "://" is returned unchanged. For example, "u:p@h/a@b?x=1" after the
// scheme becomes "h/a@b".
std::string DescribeSource(std::string_view source) {
  const size_t scheme = source.find("://");
  if (scheme == std::string_view::npos) return std::string(source);
  std::string_view rest = source.substr(scheme + 3);
  // The query goes first, so an '@' or '/' inside it cannot mislead the searches below.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t slash = rest.find('/');
  // Only the part before the first slash is searched, so an '@' in the path stays. With no slash,
  // substr takes the whole rest.
  const size_t at = rest.substr(0, slash).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  return std::string(source.substr(0, scheme + 3)) + std::string(rest);
}

std::optional<std::filesystem::path> RemoteSettingsCachePath() {
  return Files::DataPath("remote_settings_cache.json");
}

std::optional<CachedSettings> LoadCachedSettings() {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return std::nullopt;
  Result<std::string> text = Files::ReadTextFile(*path, kMaxCacheBytes);
  // notFound is carried into the failed result so that a missing copy, normal before the first
  // save, returns nullopt without a warning.
  Result<JsonMap> file = text ? ParseRemoteDocument(*text, path->string(), kMaxCacheKeys)
                              : Result<JsonMap>::Fail(text.error, text.notFound);
  if (!file) {
    if (!file.notFound) LogWarning("REMOTE", file.error + "; the cached settings are ignored");
    return std::nullopt;
  }
  const JsonMap& j = *file;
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
  // A bad ETag costs only itself: the values are still used, and with an empty ETag the next
  // request carries no If-None-Match.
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
  JsonMap j = JsonMap::object();
  j["source"] = DescribeSource(cached.source);
  // An unsuitable ETag is stored as empty text rather than left out, because LoadCachedSettings
  // rejects a copy without the key.
  j["etag"] = IsHeaderSafe(cached.etag) ? cached.etag : "";
  j["settings"] = JsonFromValues(cached.values);
  // Numbers are written in their own form ("1E2" as 100.0), so a document under the bound may
  // come out above what LoadCachedSettings reads: such a copy is not written at all.
  const std::string text = DumpJson(j) + "\n";
  if (text.size() > kMaxCacheBytes) {
    LogWarning("REMOTE", path->string() + ": the settings take " + std::to_string(text.size()) +
                             " bytes" +
                             " written out, more than a cached copy may; the copy is not updated");
    return false;
  }
  return Files::WriteTextFile(*path, text, Files::kPrivateFile);
}

}  // namespace engine
