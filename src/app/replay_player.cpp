/*
 * Three cursors walk the replay's frame times, inputs and check points, and none of them moves
 * back. Frame numbers must therefore not decrease between calls, and playing again takes a new
 * player.
 */
#include "app/replay_player.h"

#include "app/check_point_capture.h"
#include "app/script.h"
#include "engine/input/input_feed.h"
#include "engine/ui/ui_input.h"

namespace app {

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

// Runs of {count 3, units 12} and {count 2, units 6} give 12 for frames 0 to 2; frame 3 moves
// runStart_ to 3 and gives 6. Frames past the end keep the last run's units.
int ReplayPlayer::FrameUnits(int frame) {
  while (run_ + 1 < replay_.frameTimes.size() &&
         frame >= runStart_ + replay_.frameTimes[run_].count)
    runStart_ += replay_.frameTimes[run_++].count;
  return replay_.frameTimes.empty() ? kHeadlessFrameUnits : replay_.frameTimes[run_].units;
}

void ReplayPlayer::Feed(int frame, ScreenInfo& screen) {
  using Kind = ReplayInput::Kind;
  // Input of a frame that was never fed is performed late, in its recorded order.
  for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame;
       ++nextInput_) {
    const ReplayInput& in = replay_.inputs[nextInput_];
    switch (in.kind) {
      case Kind::Press:
      case Kind::Release:
        engine::ui::PressFullScreenDirect(in.kind == Kind::Press);
        break;
      case Kind::Click:
        ClickVisible(in.handler, in.argument);
        break;
      case Kind::KeyDown:
      case Kind::KeyUp:
        engine::input::ReplayKey(in.key, in.kind == Kind::KeyDown);
        break;
      case Kind::Screen:
        screen.width = in.width;
        screen.height = in.height;
        break;
    }
  }
}

std::optional<std::string> ReplayPlayer::Check(const CheckPoint& found) {
  // Check points the run passed without a call are skipped and not counted.
  while (nextCheck_ < replay_.checks.size() && replay_.checks[nextCheck_].frame < found.frame)
    ++nextCheck_;
  if (nextCheck_ >= replay_.checks.size() || replay_.checks[nextCheck_].frame != found.frame)
    return std::nullopt;
  ++checked_;
  std::string difference = DescribeDifference(replay_.checks[nextCheck_++], found);
  if (difference.empty()) return std::nullopt;
  return difference;
}

}  // namespace app
