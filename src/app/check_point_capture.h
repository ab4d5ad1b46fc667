// The check points of a replay: where the running game stands, and how two such places differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay_file.h"

namespace app {

/// The current run's place at the end of frame `frame`. Cost: a walk of the whole scene.
CheckPoint CaptureCheckPoint(int frame);

/// The hash of a whole run: every check point in order, then its end state as JSON text, folded
/// into `hash` (start from kRunHashStart). The same run gives the same hash on every build.
inline constexpr uint32_t kRunHashStart = 2166136261u;
uint32_t FoldCheckPoint(uint32_t hash, const CheckPoint& check);
uint32_t FoldText(uint32_t hash, std::string_view text);

/// What differs between the replay's `expected` and the run's `found`, for a reader: "the score:
/// 12 here, 11 in the replay"; the figures first, then the hashed parts. Empty when they agree.
std::string DescribeDifference(const CheckPoint& expected, const CheckPoint& found);

}  // namespace app
