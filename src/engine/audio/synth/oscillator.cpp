#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

// sin(2 pi phase) for phase in [0, 1), within 2e-4: a 7th-order odd polynomial on a quarter
// turn. Far below what the 16-bit clip holds of a tone mixed under noise, at a fraction of sinf.
float SineOfTurn(float phase) {
  float u = phase - 0.5f;  // sin(2 pi phase) = -sin(2 pi u), u in [-0.5, 0.5)
  if (u > 0.25f) u = 0.5f - u;
  if (u < -0.25f) u = -0.5f - u;
  const float z = 2 * std::numbers::pi_v<float> * u;
  const float z2 = z * z;
  return -z * (1 + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040))));
}

// Smooths the step of a waveform that jumps by 2 at phase 0: the residual of a band-limited step
// over the sample on each side of the jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// For phases below 2: every step is less than a cycle.
float Wrap(float phase) {
  return phase >= 1 ? phase - 1 : phase;
}

template <class Shape>
float Advance(float& phase, float hz, float invRate, Shape shape) {
  const float dt = std::clamp(hz * invRate, 0.0f, 0.5f);
  const float value = shape(phase, dt);
  phase = Wrap(phase + dt);
  return value;
}

}  // namespace

void Oscillator::Render(std::span<const float> hz, std::span<float> out) {
  assert(hz.size() == out.size());
  const size_t n = std::min(hz.size(), out.size());
  switch (wave_) {
    case Waveform::Sine:
      for (size_t i = 0; i < n; ++i)
        out[i] = Advance(phase_, hz[i], invRate_, [](float t, float) { return SineOfTurn(t); });
      return;
    case Waveform::Triangle:
      for (size_t i = 0; i < n; ++i)
        out[i] = Advance(phase_, hz[i], invRate_, [](float t, float) {
          if (t < 0.25f) return 4 * t;
          if (t < 0.75f) return 2 - 4 * t;
          return 4 * t - 4;
        });
      return;
    case Waveform::Square:
      for (size_t i = 0; i < n; ++i)
        out[i] = Advance(phase_, hz[i], invRate_, [](float t, float dt) {
          const float value = t < 0.5f ? 1.0f : -1.0f;
          return value + PolyBlep(t, dt) - PolyBlep(Wrap(t + 0.5f), dt);
        });
      return;
    case Waveform::Saw:
      for (size_t i = 0; i < n; ++i)
        out[i] = Advance(phase_, hz[i], invRate_, [](float t, float dt) {
          // Half a cycle ahead, so the ramp starts at 0 rather than on its fall.
          const float s = Wrap(t + 0.5f);
          return 2 * s - 1 - PolyBlep(s, dt);
        });
      return;
  }
}

}  // namespace engine::synth
