// Frames held to the game's target rate where the buffer swap does not hold them (no vsync: a
// virtual display, some drivers), so a window never runs unpaced.
#pragma once

namespace app {

/// How long to wait after a frame that kept the loop busy for `busySeconds` (game frame and
/// swap together) so that frames come at `targetFps` (60 when the game asks for none). Zero
/// when the swap already waited for the display, or the frame was slow.
double PaceWait(double busySeconds, int targetFps);

}  // namespace app
