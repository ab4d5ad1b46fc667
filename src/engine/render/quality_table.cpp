/*
 * Turns the quality document into a checked list of levels and serves it to the renderer.
 * QualityLevels loads the content and passes it through ParseQualityLevels, which stops at the
 * first error; a failure of either step ends in a warning and one built-in level. The list is
 * therefore never empty, which QualityLevelSettings relies on.
 */
#include "engine/render/quality_table.h"

#include <algorithm>

#include "platform/content_files.h"
#include "platform/log.h"

namespace engine {

namespace {

struct QualityFile {
  std::vector<QualitySettings> levels;
};
template <class F>
void JsonFields(F& f, QualityFile& r) {
  f("levels", r.levels);
}

// A power of two has a single bit set, so n & (n - 1) is 0: 8 & 7 is 0, while 6 & 5 leaves 4.
bool IsSampleCount(int n) {
  return n == 0 || (n >= 1 && n <= 16 && (n & (n - 1)) == 0);
}

}  // namespace

Result<std::vector<QualitySettings>> ParseQualityLevels(const Json& document,
                                                        std::string_view source) {
  using R = Result<std::vector<QualitySettings>>;
  Result<QualityFile> file = FromJson<QualityFile>(document, source);
  if (!file) return R::Fail(file.error);
  const std::vector<QualitySettings>& levels = file->levels;
  if (levels.empty()) return R::Fail(std::string(source) + ": /levels: needs at least one level");
  for (size_t i = 0; i < levels.size(); ++i) {
    const QualitySettings& q = levels[i];
    const std::string at = std::string(source) + ": /levels/" + std::to_string(i);
    if (q.name.empty()) return R::Fail(at + ": needs a name");
    // Comparing with earlier levels is enough to find any pair, and the error names the later one.
    for (size_t j = 0; j < i; ++j)
      if (levels[j].name == q.name) return R::Fail(at + ": the name \"" + q.name + "\" repeats");
    // Written as a negated range so that NaN fails too.
    if (!(q.resolutionScale > 0 && q.resolutionScale <= 1))
      return R::Fail(at + "/resolutionScale: must be above 0 and at most 1");
    if (!IsSampleCount(q.msaaSamples))
      return R::Fail(at + "/msaaSamples: must be 0, 1, 2, 4, 8 or 16");
    if (q.maxParticles < 0) return R::Fail(at + "/maxParticles: must not be negative");
  }
  // `levels` refers to this same vector, so it must not be read after the move.
  return R::Ok(std::move(file->levels));
}

const std::vector<QualitySettings>& QualityLevels() {
  // Read once for every run of the process: the table is content, the same for each run and never
  // changed (the level a run is at is the run's own).
  static const std::vector<QualitySettings> levels = [] {
    Result<Json> json = LoadContent(content::kQuality);
    Result<std::vector<QualitySettings>> parsed =
        json ? ParseQualityLevels(*json, content::kQuality.name)
             : Result<std::vector<QualitySettings>>::Fail(json.error);
    if (parsed) return std::move(*parsed);
    WarnContent("RENDER", content::kQuality, parsed.error);
    // The other fields keep their defaults: full resolution, no multisampling, no particle limit.
    return std::vector<QualitySettings>{{.name = "High"}};
  }();
  return levels;
}

const QualitySettings& QualityLevelSettings(int level) {
  const std::vector<QualitySettings>& levels = QualityLevels();
  // With three levels, 7 gives the last one and -1 the first.
  return levels[std::clamp(level, 0, static_cast<int>(levels.size()) - 1)];
}

}  // namespace engine
