// Frame, physics-step and real time of one engine. Game time is the sum of scaled frames; during
// a physics step the game's view of time is that step's time.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  explicit Clock(float fixedStep) : fixedStep_(fixedStep) {}

  /// Starts a frame of `realSeconds` unscaled time.
  void BeginFrame(float realSeconds);
  /// True while another physics step is due in this frame; then advances to it.
  bool NextFixedStep();
  /// Back to frame time once the frame's physics steps are done.
  void EndFixedSteps();

  double time() const { return inFixed_ ? fixedTime() : time_; }
  float deltaTime() const { return inFixed_ ? fixedStep_ : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double realtime() const { return realtime_; }
  double frameTime() const { return time_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedStep() const { return fixedStep_; }
  /// How far frame time has come from the last physics step towards the next, 0..1.
  float stepFraction() const;
  int frameCount() const { return frame_; }
  int targetFrameRate() const { return targetFps_; }
  void SetTargetFrameRate(int fps) { targetFps_ = fps; }

 private:
  double fixedTime() const { return static_cast<double>(fixedSteps_) * fixedStep_; }

  float fixedStep_;
  double time_ = 0;
  double realtime_ = 0;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float timeScale_ = 1;
  int64_t fixedSteps_ = 0;
  int frame_ = 0;
  int targetFps_ = -1;
  bool inFixed_ = false;
};

}  // namespace engine
