/*
 * Adds up frame times, hands out the physics steps due, and backs the Time:: functions with the
 * current engine's clock. BeginFrame comes first in a frame, then NextFixedStep is called until it
 * returns false; in between, time() and deltaTime() are the step's.
 */
#include "engine/core/clock.h"

#include "engine/core/engine.h"
#include "platform/time.h"

namespace engine {

void Clock::BeginFrame(float realSeconds) {
  ++frame_;
  unscaledDelta_ = realSeconds;
  delta_ = realSeconds * timeScale_;
  realtime_ += realSeconds;
  time_ += delta_;
}

bool Clock::NextFixedStep() {
  // A tiny tolerance keeps 50 steps in each second of 1/60 s frames despite rounding.
  if (static_cast<double>(fixedSteps_ + 1) * fixedStep_ > time_ + 1e-9) {
    // Only this last call goes back to frame time, so a caller that leaves the loop early must
    // call EndFixedSteps itself.
    EndFixedSteps();
    return false;
  }
  ++fixedSteps_;
  inFixed_ = true;
  return true;
}

float Clock::stepFraction() const {
  // With 0.02 s steps and a frame time of 0.05, two steps reach 0.04 and the fraction is 0.5. The
  // tolerance in NextFixedStep can put a step just past frame time, hence the clamp at 0.
  const double f = (time_ - fixedTime()) / fixedStep_;
  return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

void Clock::EndFixedSteps() {
  inFixed_ = false;
}

}  // namespace engine

namespace {
engine::Clock& C() {
  return engine::Engine::Current()->clock();
}
}  // namespace

namespace Time {
float time() {
  return static_cast<float>(C().time());
}
float deltaTime() {
  return C().deltaTime();
}
float unscaledDeltaTime() {
  return C().unscaledDeltaTime();
}
float realtimeSinceStartup() {
  return static_cast<float>(C().realtime());
}
float timeScale() {
  return C().timeScale();
}
void SetTimeScale(float scale) {
  C().SetTimeScale(scale);
}
float fixedDeltaTime() {
  return C().fixedStep();
}
int frameCount() {
  return C().frameCount();
}
int targetFrameRate() {
  return C().targetFrameRate();
}
void SetTargetFrameRate(int fps) {
  C().SetTargetFrameRate(fps);
}
}  // namespace Time
