// Frames held to the game's target rate where the buffer swap does not hold them (no vsync: a
// virtual display, some drivers), so a window never runs unpaced.
#pragma once

#include "platform/input.h"

namespace app {

/// How long to wait after a frame that kept the loop busy for `busySeconds` (game frame and
/// swap together) so that frames come at `targetFps` (60 when the game asks for none). Zero
/// when the swap already waited for the display, or the frame was slow.
double PaceWait(double busySeconds, int targetFps);

/// A window's frame times in whole units of 1/720 s, as a replay keeps them. Small jitter keeps
/// the frame time it had (the difference is carried on, so game time keeps pace with the
/// clock): at a steady display rate every frame steps the same, and the replay stays short.
class FrameTimeQuantizer {
 public:
  /// Units for a frame that took `seconds` on the clock; at least one.
  int Units(double seconds);

 private:
  static constexpr int kFramesToMoveNominal = 3;
  int nominal_ = 12;    // the display's frame time as far as seen: 1/60 s to begin with
  int offNominal_ = 0;  // frames in a row far from it
  double carry_ = 0;    // units the clock is ahead (behind when negative) of the frames
};

/// How a replay in a window keeps time: Space pauses and goes on, the right arrow doubles the
/// speed up to 8 times and then goes back to 1, Esc ends it.
class ReplayPace {
 public:
  static constexpr int kMaxSpeed = 8;
  /// `key` went down.
  void OnKey(Key key);
  /// Seconds of replay that `seconds` on the clock make due.
  double Due(double seconds) const { return paused_ ? 0 : seconds * speed_; }
  bool paused() const { return paused_; }
  bool stopped() const { return stopped_; }
  int speed() const { return speed_; }

 private:
  bool paused_ = false;
  bool stopped_ = false;
  int speed_ = 1;
};

}  // namespace app
