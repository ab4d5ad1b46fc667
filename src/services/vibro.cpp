#include "services/vibro.h"

#include <cassert>

#include "platform/haptics.h"
#include "platform/time.h"

namespace {

// Game time is a float: "exactly 0.05 s later" may come out a few ulps short.
constexpr float kTolerance = 1e-4f;

void Pulse(bool accepted, bool muted, HapticKind kind) {
  if (accepted && !muted) Service<HapticOutput>::Get().Play(kind);
}

}  // namespace

void Vibro::Light() {
  Pulse(IntCalc(0), state()._mute, HapticKind::LightImpact);
}

void Vibro::Medium() {
  Pulse(IntCalc(1), state()._mute, HapticKind::MediumImpact);
}

void Vibro::Heavy() {
  Pulse(IntCalc(2), state()._mute, HapticKind::HeavyImpact);
}

bool Vibro::IntCalc(int i) {
  std::array<float, 9>& last = state()._time;
  assert(i >= 0 && i < static_cast<int>(last.size()) && "Vibro: no such rate-limit slot");
  if (i < 0 || i >= static_cast<int>(last.size())) return false;
  const float now = Time::time();
  const float since = now - last[i];
  // A last request later than now was made on an earlier engine's clock.
  if (since < 0 || since >= _interval - kTolerance) {
    last[i] = now;
    return true;
  }
  return false;
}
