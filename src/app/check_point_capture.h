// The check points of a replay: where the running game stands, and how two such places differ.
#pragma once

#include <string>

#include "app/replay_file.h"

namespace app {

/// The current run's place at the end of frame `frame`. Cost: a walk of the whole scene.
CheckPoint CaptureCheckPoint(int frame);

/// What differs between the replay's `expected` and the run's `found`, for a reader: "the score:
/// 12 here, 11 in the replay"; the figures first, then the hashed parts. Empty when they agree.
std::string DescribeDifference(const CheckPoint& expected, const CheckPoint& found);

}  // namespace app
