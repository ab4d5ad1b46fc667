#include "app/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "app/replay_file.h"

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

int FrameTimeQuantizer::Units(double seconds) {
  const double raw = seconds * kFrameTimeUnits;
  // The display's own frame time: it moves only when frames keep their distance from it.
  if (std::abs(raw - nominal_) >= 1.0) {
    if (++offNominal_ >= kFramesToMoveNominal) {
      nominal_ = std::max(1, static_cast<int>(std::lround(raw)));
      offNominal_ = 0;
    }
  } else {
    offNominal_ = 0;
  }
  // Whole units towards the nominal one: a frame differs from it only once the clock is a
  // whole unit away.
  const double wanted = raw + carry_;
  const int units = std::max(1, nominal_ + static_cast<int>(std::trunc(wanted - nominal_)));
  // Frames far faster than a unit would pile up a debt that slows the game later.
  carry_ = std::max(wanted - units, -static_cast<double>(kHeadlessFrameUnits));
  return units;
}

void ReplayPace::OnKey(Key key) {
  if (key == Key::Space) paused_ = !paused_;
  if (key == Key::Right) speed_ = speed_ >= kMaxSpeed ? 1 : speed_ * 2;
  if (key == Key::Escape) stopped_ = true;
}

}  // namespace app
