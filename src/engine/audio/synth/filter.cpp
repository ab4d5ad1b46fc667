/*
 * Tune turns cutoff and resonance into coefficients, and Process picks the mode once per block so
 * that the sample loop has no branch on it. Retuning leaves the two integrator states alone, which
 * lets a sweep continue without a restart between blocks.
 */
#include "engine/audio/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

void StateVariableFilter::Tune(float hz, float q) {
  // The tangent below grows without bound as the cutoff nears half the sample rate, so the cutoff
  // stops short of it.
  const float nyquistSafe = 0.49f * sampleRate_;
  const float g =
      std::tan(std::numbers::pi_v<float> * std::clamp(hz, 1.0f, nyquistSafe) / sampleRate_);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

template <FilterMode kMode>
void StateVariableFilter::Run(std::span<float> samples) {
  for (float& x : samples) {
    // Both outputs must be computed from the old states before either state is updated.
    const float v3 = x - ic2_;
    const float band = a1_ * ic1_ + a2_ * v3;
    const float low = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * band - ic1_;
    ic2_ = 2 * low - ic2_;
    if constexpr (kMode == FilterMode::Lowpass) x = low;
    if constexpr (kMode == FilterMode::Highpass) x = x - k_ * band - low;
    if constexpr (kMode == FilterMode::Bandpass) x = k_ * band;
  }
}

void StateVariableFilter::Process(std::span<float> samples) {
  switch (mode_) {
    case FilterMode::Lowpass:
      return Run<FilterMode::Lowpass>(samples);
    case FilterMode::Highpass:
      return Run<FilterMode::Highpass>(samples);
    case FilterMode::Bandpass:
      return Run<FilterMode::Bandpass>(samples);
  }
}

}  // namespace engine::synth
