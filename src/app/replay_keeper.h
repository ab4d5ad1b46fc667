// The runs the game keeps in the data folder: the last 20 (replays/recent/) and the best of each
// level (replays/best/), each file written whole (a crash leaves the old file or the new).
#pragma once

#include "app/replay_file.h"

namespace app {

inline constexpr int kKeptRecentRuns = 20;
/// Levels with a best run kept: the highest played; a lower one gives way.
inline constexpr int kKeptBestLevels = 100;
/// A run whose replay is larger than this is not kept (hours of play in one launch).
inline constexpr size_t kMaxKeptReplayBytes = 1u << 20;

/// How well a run played `level`: finished it (a later check point is on a higher level), then
/// the highest score seen on it. Nullopt when the run has no check point on that level.
struct LevelResult {
  bool finished = false;
  int score = 0;
  auto operator<=>(const LevelResult&) const = default;
};
std::optional<LevelResult> ResultOnLevel(const Replay& replay, int level);

/// Keeps `replay` among the recent runs and as the best run of every level it played better
/// than the one kept. Failures are logged; play never waits on them beyond the writes.
void KeepReplay(const Replay& replay);

}  // namespace app
