// Tone generators for synthesised sounds: a phase that advances by frequency / sample rate,
// shaped into a waveform. Triangle, square and saw are read from band-limited tables of their
// harmonics, so high notes and fast sweeps do not fold back into an inharmonic whine.
#pragma once

#include <span>

namespace engine::synth {

enum class Waveform { Sine, Triangle, Square, Saw };

class Oscillator {
 public:
  /// Every wave starts at 0 and rises, so a note with no attack does not start on a step.
  Oscillator(Waveform wave, float sampleRate) : wave_(wave), invRate_(1.0f / sampleRate) {}

  /// Writes the next out.size() samples, in [-1, 1] (the edges of square and saw ring over by
  /// a few percent), sample i at frequency hz[i] (0 .. half the sample rate). Cost: a few ns a
  /// sample; the first note of a wave at a new pitch range builds its table (about 1 ms).
  void Render(std::span<const float> hz, std::span<float> out);

 private:
  Waveform wave_;
  float invRate_;
  float phase_ = 0;  // [0, 1)
};

}  // namespace engine::synth
