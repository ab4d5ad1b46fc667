/*
 * Converts settings between JSON text and RemoteValues and keeps the last good document in a cache
 * file. Fetched text and the cache file both pass ParseRemoteDocument, which checks size and
 * nesting before parsing, and then ValuesFromJson, which drops unusable keys one by one.
 * SaveCachedSettings writes what LoadCachedSettings expects: a shortened source, an ETag and the
 * settings object. IsHeaderSafe is applied on both sides, so a stored ETag is checked again when
 * read.
 */
#include "engine/remote/remote_document.h"

#include <algorithm>
#include <variant>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {

// The deepest nesting of arrays and objects in `text`, brackets inside strings not counted.
// Stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character never ends the string: in "a\"[" the inner quote is skipped and the
      // bracket after it stays uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Depth is raised before it is compared, so {"a":[1]} gives 2 and a bare number gives 0.
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  // Unbalanced brackets are not reported here; the parser judges the syntax.
  return deepest;
}

// The values of the largest document, in compact form, with room for the source and the ETag.
constexpr size_t kMaxCacheBytes = kMaxDocumentBytes + 4096;

}  // namespace

Result<Json> ParseRemoteDocument(std::string_view text, std::string_view source) {
  if (text.size() > kMaxDocumentBytes)
    return Result<Json>::Fail(std::string(source) + ": larger than a megabyte");
  // Measured before parsing, so text nested too deeply never reaches ParseJson. The count stops at
  // one past the limit, which is enough for this test.
  if (NestingDepth(text, kMaxDocumentDepth) > kMaxDocumentDepth)
    return Result<Json>::Fail(std::string(source) + ": nested deeper than " +
                              std::to_string(kMaxDocumentDepth) + " levels");
  return ParseJson(text, source);
}

Json JsonFromValues(const RemoteValues& values) {
  Json object = Json::object();
  // Each value is stored under its own type, so the JSON keeps numbers, booleans and texts apart.
  // The init-capture gives the lambda a plain reference to the structured binding `key`.
  for (const auto& [key, value] : values)
    std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
  return object;
}

bool IsHeaderSafe(std::string_view value) {
  if (value.size() > 256) return false;
  // Control characters, line breaks included, would let a value spill out of its header line.
  // Bytes from 0x80 up fail as well, whether char is signed (negative, below 0x20) or unsigned
  // (above 0x7e). An empty value passes.
  for (char c : value)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

Result<RemoteValues> ValuesFromJson(const Json& document, std::string_view source) {
  if (!document.is_object())
    return Result<RemoteValues>::Fail(std::string(source) + ": expected an object of settings");
  RemoteValues values;
  for (const auto& [key, value] : document.items()) {
    // The parser stores -5 as signed and 5 as unsigned, and is_number_integer() is true for both,
    // hence the two branches. Both end as int64_t; an unsigned value above INT64_MAX matches no
    // branch and its key is skipped, as are null, arrays and nested objects.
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
    else
      LogWarning("REMOTE", std::string(source) + ": /" + key + ": expected a number, true, false" +
                               " or a text, found " + value.type_name() + "; key ignored");
  }
  return Result<RemoteValues>::Ok(std::move(values));
}

std::string DescribeSource(std::string_view source) {
  const size_t scheme = source.find("://");
  if (scheme == std::string_view::npos) return std::string(source);
  std::string_view rest = source.substr(scheme + 3);
  // Cut first, so that a '/' or '@' inside the query cannot be mistaken for part of the host or
  // path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t slash = rest.find('/');
  // Only the part before the first slash is searched, so an '@' in the path stays. Without a
  // slash, npos makes substr take all of `rest`.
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
  // notFound is passed on so that a missing cache file, normal before the first successful fetch,
  // returns nullopt without a warning.
  Result<Json> file = text ? ParseRemoteDocument(*text, path->string())
                           : Result<Json>::Fail(text.error, text.notFound);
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
  Result<RemoteValues> values = ValuesFromJson(j["settings"], path->string() + " /settings");
  if (!values) {
    LogWarning("REMOTE", values.error + "; the cached settings are ignored");
    return std::nullopt;
  }
  std::string etag = j["etag"].get<std::string>();
  if (!IsHeaderSafe(etag)) {
    LogWarning("REMOTE", path->string() + ": the stored ETag is not a plain header value; the " +
                             "next fetch asks without it");
    // Only the ETag is dropped; source and values are still returned. HttpGet sends no
    // If-None-Match for an empty one.
    etag.clear();
  }
  return CachedSettings{j["source"].get<std::string>(), std::move(etag), std::move(*values)};
}

bool SaveCachedSettings(const CachedSettings& cached) {
  std::optional<std::filesystem::path> path = RemoteSettingsCachePath();
  if (!path) return false;
  Json j = Json::object();
  // Stored in the same shortened form that the FetchedRemoteSettings constructor compares with,
  // which also keeps user info and query out of the file.
  j["source"] = DescribeSource(cached.source);
  // An unusable ETag is stored as empty text rather than left out, because LoadCachedSettings
  // requires the key.
  j["etag"] = IsHeaderSafe(cached.etag) ? cached.etag : "";
  j["settings"] = JsonFromValues(cached.values);
  return Files::WriteTextFile(*path, DumpJson(j) + "\n", Files::kPrivateFile);
}

}  // namespace engine
