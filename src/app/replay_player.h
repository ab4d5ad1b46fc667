// Plays a replay's input and frame times back into the game, and holds the run to its check
// points.
#pragma once

#include <optional>
#include <string>

#include "app/replay_file.h"
#include "platform/device.h"

namespace app {

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay);

  const Replay& replay() const { return replay_; }
  /// Frame `frame`'s time in units of 1/720 s. Frames are asked for in order.
  int FrameUnits(int frame);
  /// Performs the input of frame `frame`, before its step; a new window size goes to `screen`.
  void Feed(int frame, ScreenInfo& screen);
  /// The check point of the replay at `found.frame`, compared with `found`: what differs, or
  /// nullopt when they agree or the replay has none there.
  std::optional<std::string> Check(const CheckPoint& found);
  /// The check points compared so far.
  int checked() const { return checked_; }

 private:
  Replay replay_;
  size_t run_ = 0;
  int runStart_ = 0;  // first frame of frameTimes[run_]
  size_t nextInput_ = 0;
  size_t nextCheck_ = 0;
  int checked_ = 0;
};

}  // namespace app
