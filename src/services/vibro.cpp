#include "services/vibro.h"

#include <cassert>

#include "platform/haptics.h"
#include "platform/run_state.h"
#include "platform/time.h"

namespace {

// Game time is a float: "exactly 0.05 s later" may come out a few ulps short.
constexpr float kTolerance = 1e-4f;

void Pulse(bool accepted, bool muted, HapticKind kind) {
  if (accepted && !muted) Service<HapticOutput>::Get().Play(kind);
}

[[maybe_unused]] const bool kReset = RunState::ResetEachRun(&Vibro::Reset);

}  // namespace

void Vibro::Light() {
  Pulse(IntCalc(0), _mute, HapticKind::LightImpact);
}

void Vibro::Medium() {
  Pulse(IntCalc(1), _mute, HapticKind::MediumImpact);
}

void Vibro::Heavy() {
  Pulse(IntCalc(2), _mute, HapticKind::HeavyImpact);
}

bool Vibro::IntCalc(int i) {
  assert(i >= 0 && i < static_cast<int>(_time.size()) && "Vibro: no such rate-limit slot");
  if (i < 0 || i >= static_cast<int>(_time.size())) return false;
  const float now = Time::time();
  const float since = now - _time[i];
  // A last request later than now was made on an earlier engine's clock.
  if (since < 0 || since >= _interval - kTolerance) {
    _time[i] = now;
    return true;
  }
  return false;
}

void Vibro::Reset() {
  _time.fill(0);
  _mute = false;
}
