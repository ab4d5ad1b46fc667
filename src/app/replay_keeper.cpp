/*
 * Keeps finished or partial runs as replay files in two folders of the data folder. KeepReplay
 * encodes the run once and hands the same bytes to KeepRecent, which files it under its start
 * time, and to KeepBest, which files it under each level whose kept result it does not fall short
 * of. Both then delete files beyond their limit. ResultOnLevel supplies the comparison and reads
 * nothing but check points.
 */
#include "app/replay_keeper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".rfr";

// The files of `dir` with the replay extension, sorted by name.
std::vector<fs::path> ReplayFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error code forms do not throw on file system errors, so a folder that does not exist yet
  // gives an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == kExtension && it->is_regular_file(ec))
      files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// "2027-01-02T08-48-07": names that sort as the runs' starts do.
std::string StartName(const Replay& replay) {
  const Json& d = replay.header.value("date", Json::array());
  if (!d.is_array() || d.size() != 6) return "run";
  char name[40];
  // The fraction of the second is cut off, so two runs begun within one second get the same name;
  // KeepRecent tells them apart.
  std::snprintf(name, sizeof name, "%04d-%02d-%02dT%02d-%02d-%02d", d[0].get<int>(),
                d[1].get<int>(), d[2].get<int>(), d[3].get<int>(), d[4].get<int>(),
                static_cast<int>(d[5].get<double>()));
  return name;
}

// The same run kept before (a page kept when hidden, then again): its header has the same
// start to the fraction of a second.
bool SameRun(const fs::path& file, const Replay& replay) {
  Result<std::string> bytes = Files::ReadTextFile(file, kMaxReplayBytes);
  // A file that cannot be read or decoded counts as another run, so KeepRecent leaves it and tries
  // the next name.
  Result<Replay> kept = bytes ? DecodeReplay(*bytes) : Result<Replay>::Fail(bytes.error);
  return kept && kept->header.value("date", Json()) == replay.header.value("date", Json());
}

void KeepRecent(const fs::path& dir, const Replay& replay, const std::string& bytes) {
  const std::string stem = StartName(replay);
  fs::path file = dir / (stem + kExtension);
  std::error_code ec;
  // Stops at the first free name or at this run's own earlier file, which is then overwritten.
  // Other runs with the same stem are passed over: the second gets -002, the third -003.
  for (int n = 2; fs::exists(file, ec) && !SameRun(file, replay); ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", n);  // sorts in order up to a thousand
    file = dir / (stem + suffix + kExtension);
  }
  if (!Files::WriteTextFile(file, bytes)) return;
  std::vector<fs::path> files = ReplayFiles(dir);
  // Removes from the front, where the earliest start times sort. The limit is added to i because
  // size() minus the limit would wrap round when there are fewer files.
  for (size_t i = 0; i + kKeptRecentRuns < files.size(); ++i) fs::remove(files[i], ec);
}

std::optional<LevelResult> KeptResult(const fs::path& file, int level) {
  Result<std::string> bytes = Files::ReadTextFile(file, kMaxReplayBytes);
  if (!bytes) return std::nullopt;
  Result<Replay> kept = DecodeReplay(*bytes);
  // No result, whether from a missing file, a damaged one or one without this level, lets KeepBest
  // write its own.
  return kept ? ResultOnLevel(*kept, level) : std::nullopt;
}

void KeepBest(const fs::path& dir, const Replay& replay, const std::string& bytes) {
  std::set<int> levels;
  for (const CheckPoint& c : replay.checks) levels.insert(c.level);
  for (int level : levels) {
    const fs::path file = dir / ("level-" + std::to_string(level) + kExtension);
    const std::optional<LevelResult> kept = KeptResult(file, level);
    // The dereference holds because `level` came from this replay's own check points. On a tie the
    // newer run replaces the kept one.
    if (kept && *ResultOnLevel(replay, level) < *kept) continue;
    Files::WriteTextFile(file, bytes);
  }
  // The lowest levels give way first.
  std::vector<std::pair<int, fs::path>> kept;
  for (const fs::path& file : ReplayFiles(dir)) {
    int level = 0;
    // The number is parsed because names sort as text, which puts level-10 before level-9.
    if (std::sscanf(file.filename().string().c_str(), "level-%d", &level) == 1)
      kept.emplace_back(level, file);
  }
  std::sort(kept.begin(), kept.end());
  std::error_code ec;
  for (size_t i = 0; i + kKeptBestLevels < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

}  // namespace

// Takes the highest score among the level's check points; a later check point on a higher level
// marks it finished. With (level 3, score 40), (3, 90), (4, 10), level 3 gives 90 and finished. A
// level without a check point gives nullopt.
std::optional<LevelResult> ResultOnLevel(const Replay& replay, int level) {
  std::optional<LevelResult> result;
  for (const CheckPoint& c : replay.checks) {
    if (c.level == level) {
      if (!result) result.emplace();
      result->score = std::max(result->score, c.score);
    } else if (c.level > level && result) {
      result->finished = true;
    }
  }
  return result;
}

void KeepReplay(const Replay& replay) {
  if (replay.checks.empty()) return;  // not a second of play
  const std::string bytes = EncodeReplay(replay);
  if (bytes.size() > kMaxKeptReplayBytes) {
    LogInfo("REPLAY",
            "the run is too long to keep its replay (" + std::to_string(bytes.size()) + " bytes)");
    return;
  }
  const std::optional<fs::path> recent = Files::DataPath("replays/recent");
  const std::optional<fs::path> best = Files::DataPath("replays/best");
  // Both folders must be available before either is written to.
  if (!recent || !best) return;
  KeepRecent(*recent, replay, bytes);
  KeepBest(*best, replay, bytes);
}

}  // namespace app
