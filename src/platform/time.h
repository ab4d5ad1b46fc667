// Game time, frame time and real time of the current frame loop.
#pragma once

namespace Time {
/// Seconds of scaled game time since start; inside a physics step, that step's time.
float time();
/// Scaled seconds of this frame; inside a physics step, the fixed step.
float deltaTime();
/// Seconds of this frame before scaling.
float unscaledDeltaTime();
/// Unscaled seconds since the process started (simulated in headless runs).
float realtimeSinceStartup();
/// Game time advances at this rate; 0 pauses game time, effects and physics.
float timeScale();
void SetTimeScale(float scale);
/// The physics step: 0.02 s.
float fixedDeltaTime();
int frameCount();
/// Frames per second asked of the loop; -1 means the platform's default.
int targetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Time
