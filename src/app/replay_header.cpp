/*
 * Converts between RunStart and the JSON header of a replay, and makes the fingerprint that tells
 * builds apart. ReplayHeader writes the fields and ReadReplayHeader checks each one before use,
 * returning at the first bad one with its name, so a caller gets a complete start or none. Keys
 * and array orders must agree between the two functions. The fingerprint is written into the
 * header but is not compared here.
 */
#include "app/replay_header.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/replay_file.h"
#include "engine/prefs/prefs_document.h"
#include "platform/files.h"
#include "platform/render.h"

namespace app {

namespace {

// Indexed by the value of AdsMode when writing and searched for that value when reading, so the
// order must follow the enum.
constexpr const char* kAdsNames[] = {"fill", "nofill", "offline"};

// A 64-bit FNV-1a hash over each file's path and content. The walk ends at the first directory
// error, and what was found until then is hashed.
std::string DataHash() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  const fs::path root = Files::ContentDir();
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is not specified; without the sort the same content could hash differently on
  // two machines.
  std::sort(files.begin(), files.end());
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  };
  for (const fs::path& file : files) {
    // The path is relative and uses forward slashes, so neither the folder's place nor the
    // platform's separator changes the hash.
    add(file.lexically_relative(root).generic_string());
    // A zero byte parts name from content: without it, file "a" holding "bc" and file "ab" holding
    // "c" would add the same bytes. The length is given because a plain literal would end at the
    // zero.
    add(std::string_view("\0", 1));
    if (Result<std::string> text = Files::ReadTextFile(file)) add(*text);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace

const std::string& BuildFingerprint() {
  static const std::string fingerprint = std::string(RINGFALL_VERSION) + "+data." + DataHash();
  return fingerprint;
}

Json ReplayHeader(const RunStart& s) {
  Json h = {
      {"format", kReplayFormatVersion},
      {"build", BuildFingerprint()},
      {"seed", s.seed},
      {"level", s.startLevel},
      {"date", {s.date.year, s.date.month, s.date.day, s.date.hour, s.date.minute, s.date.second}},
      {"ads", kAdsNames[static_cast<int>(s.ads)]},
      {"ads_close_themselves", s.adsCloseThemselves},
      {"quality", s.quality},
      {"screen", {s.screen.width, s.screen.height, s.screen.dpi}}};
  // The level set by option and the remote document are written only when present; the reader
  // takes a missing key as not given.
  if (s.setLevel) h["set_level"] = *s.setLevel;
  if (s.remoteDocument) h["remote"] = {s.remoteSource, *s.remoteDocument};
  h["store"] = Json(engine::PrefsDocumentJson(s.store));
  return h;
}

Result<RunStart> ReadReplayHeader(const Json& h) {
  using R = Result<RunStart>;
  auto bad = [](const std::string& what) {
    return R::Fail("the replay's header has no readable " + what);
  };
  auto integer = [&h](const char* key, int lo, int hi, int& out) {
    if (!h.contains(key) || !h[key].is_number_integer()) return false;
    // Read as 64 bits and then compared, so 3000000000 is refused rather than wrapped into an int.
    // `out` is left alone on failure.
    const int64_t v = h[key].get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  };
  RunStart s;
  if (!integer("seed", INT32_MIN, INT32_MAX, s.seed)) return bad("seed");
  if (!integer("level", 1, INT32_MAX, s.startLevel)) return bad("level");
  if (h.contains("set_level")) {
    int level = 0;
    if (!integer("set_level", 1, INT32_MAX, level)) return bad("set_level");
    s.setLevel = level;
  }
  // A missing date becomes null, which fails the array test below, so missing and malformed dates
  // share one message.
  const Json& date = h.value("date", Json());
  if (!date.is_array() || date.size() != 6 ||
      !std::all_of(date.begin(), date.end(), [](const Json& v) { return v.is_number(); }))
    return bad("date");
  s.date = {date[0].get<int>(), date[1].get<int>(), date[2].get<int>(),
            date[3].get<int>(), date[4].get<int>(), date[5].get<double>()};
  const LocalDateTime& d = s.date;
  // Seconds carry a fraction, so 59.9 is valid and 60 is not. The negated form also refuses a NaN,
  // for which both comparisons are false.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || !(d.second >= 0 && d.second < 60))
    return bad("date");
  const auto ads = std::find(std::begin(kAdsNames), std::end(kAdsNames), h.value("ads", ""));
  if (ads == std::end(kAdsNames)) return bad("ads");
  s.ads = static_cast<AdsMode>(ads - std::begin(kAdsNames));
  if (!h.contains("ads_close_themselves") || !h["ads_close_themselves"].is_boolean())
    return bad("ads_close_themselves");
  s.adsCloseThemselves = h["ads_close_themselves"].get<bool>();
  // The limit is this build's own number of quality levels: with three, 0 to 2 are accepted.
  if (!integer("quality", 0, Quality::levelCount() - 1, s.quality)) return bad("quality");
  const Json& screen = h.value("screen", Json());
  if (!screen.is_array() || screen.size() != 3 || !screen[0].is_number_integer() ||
      !screen[1].is_number_integer() || !screen[2].is_number())
    return bad("screen");
  s.screen = {screen[0].get<int>(), screen[1].get<int>(), screen[2].get<float>()};
  if (h.contains("remote")) {
    const Json& remote = h["remote"];
    if (!remote.is_array() || remote.size() != 2 || !remote[0].is_string() ||
        !remote[1].is_string())
      return bad("remote settings");
    s.remoteSource = remote[0].get<std::string>();
    s.remoteDocument = remote[1].get<std::string>();
  }
  if (!h.contains("store")) return bad("store");
  Result<engine::PrefsDocument> store = engine::ReadPrefsDocumentJson(JsonMap(h["store"]), "store");
  if (!store) return bad("store");
  // One unreadable value refuses the whole header, as the run would otherwise start from a store
  // that differs from the recorded one.
  if (!store->unreadableKeys.empty())
    return bad("store value of '" + store->unreadableKeys.front() + "'");
  s.store = std::move(store->values);
  return R::Ok(std::move(s));
}

}  // namespace app
