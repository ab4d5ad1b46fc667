// Tone generators for synthesised sounds: a phase that advances by frequency / sample rate,
// shaped into a waveform. Square and saw are band-limited (PolyBLEP), so high notes and fast
// sweeps do not fold back into an inharmonic whine.
#pragma once

#include <span>

namespace engine::synth {

enum class Waveform { Sine, Triangle, Square, Saw };

class Oscillator {
 public:
  /// Sine, triangle and saw start at 0 and rise, so a note with no attack does not start on a
  /// step; a square starts high and wants an attack.
  Oscillator(Waveform wave, float sampleRate) : wave_(wave), invRate_(1.0f / sampleRate) {}

  /// Writes the next out.size() samples, in [-1, 1] (PolyBLEP may overshoot by a few percent),
  /// sample i at frequency hz[i] (0 .. half the sample rate). Cost: a few ns a sample.
  void Render(std::span<const float> hz, std::span<float> out);

 private:
  Waveform wave_;
  float invRate_;
  float phase_ = 0;  // [0, 1)
};

}  // namespace engine::synth
