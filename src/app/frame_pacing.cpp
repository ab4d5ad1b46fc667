#include "app/frame_pacing.h"

namespace app {

namespace {
constexpr int kDefaultFps = 60;
// A swap that waits for the display makes a frame last about a whole period; one that returns
// far sooner is not synchronised.
constexpr double kUnsyncedShare = 0.75;
}  // namespace

double PaceWait(double busySeconds, int targetFps) {
  const double period = 1.0 / (targetFps > 0 ? targetFps : kDefaultFps);
  if (busySeconds >= kUnsyncedShare * period) return 0;
  return period - busySeconds;
}

}  // namespace app
