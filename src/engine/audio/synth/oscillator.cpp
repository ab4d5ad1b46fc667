#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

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

// For phases below 2: every step is less than a cycle.
float Wrap(float phase) {
  return phase >= 1 ? phase - 1 : phase;
}

// Band-limited cycles of the stepped and cornered waves, summed from their harmonics: table k
// holds the first 2^k of them. A note reads the richest table none of whose harmonics passes
// half the sample rate, so nothing folds back into an inharmonic whine, however high the note
// or fast its sweep. Made on first use, a table at a time.
constexpr int kTableSize = 4096;
constexpr int kTables = 11;  // up to 1024 harmonics: full down to about 20 Hz

class WaveTables {
 public:
  const std::vector<float>& Table(Waveform wave, int level) {
    std::vector<float>& table = tables_[static_cast<int>(wave)][level];
    if (table.empty()) table = Build(wave, 1 << level);
    return table;
  }

 private:
  // Every cycle starts at 0 and rises: a rising saw, a square high in its first half, a
  // triangle up to 1 at a quarter.
  static std::vector<float> Build(Waveform wave, int harmonics) {
    std::vector<double> sum(kTableSize + 1, 0.0);
    const double pi = std::numbers::pi;
    for (int h = 1; h <= harmonics; ++h) {
      double amplitude = 0;
      if (wave == Waveform::Saw) amplitude = (h % 2 ? 2 : -2) / (pi * h);
      if (wave == Waveform::Square && h % 2) amplitude = 4 / (pi * h);
      if (wave == Waveform::Triangle && h % 2)
        amplitude = ((h / 2) % 2 ? -8 : 8) / (pi * pi * h * h);
      if (amplitude == 0) continue;
      // Lanczos' sigma factor: the edges ring over by 1-2 % instead of Gibbs' 9 %.
      const double x = pi * h / (harmonics + 1);
      amplitude *= std::sin(x) / x;
      for (int i = 0; i <= kTableSize; ++i)
        sum[i] += amplitude * std::sin(2 * pi * h * i / kTableSize);
    }
    return std::vector<float>(sum.begin(), sum.end());
  }

  std::vector<float> tables_[4][kTables];
};

WaveTables& Tables() {
  static WaveTables tables;
  return tables;
}

// The richest table whose harmonics stay below half the rate at `dt` cycles a sample.
int LevelFor(float dt) {
  int level = kTables - 1;
  while (level > 0 && static_cast<float>(1 << level) * dt >= 0.5f) --level;
  return level;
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
    case Waveform::Square:
    case Waveform::Saw: {
      // The table is looked up again only when the pitch changes.
      float levelDt = -1;
      const std::vector<float>* table = nullptr;
      for (size_t i = 0; i < n; ++i) {
        const float dt = std::clamp(hz[i] * invRate_, 0.0f, 0.5f);
        if (dt != levelDt) {
          levelDt = dt;
          table = &Tables().Table(wave_, LevelFor(dt));
        }
        const float at = phase_ * kTableSize;
        const int j = static_cast<int>(at);
        const float f = at - static_cast<float>(j);
        out[i] = (*table)[j] + ((*table)[j + 1] - (*table)[j]) * f;
        phase_ = Wrap(phase_ + dt);
      }
      return;
    }
  }
}

}  // namespace engine::synth
