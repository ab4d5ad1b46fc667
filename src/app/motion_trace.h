// A `motion` trace line for each frame: where the ball and the camera are drawn, so that how
// smoothly they move can be measured from a run's trace.
#pragma once

namespace app {

void TraceMotion(int frame);

}  // namespace app
