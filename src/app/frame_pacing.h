// Frames held to the game's target rate where the buffer swap does not hold them (no vsync: a
// virtual display, some drivers), so a window never runs unpaced.
#pragma once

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

}  // namespace app
