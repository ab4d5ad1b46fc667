// Gain and frequency shapes over a note, computed incrementally (no exp or pow per sample).
#pragma once

#include <cstddef>
#include <span>

namespace engine::synth {

struct EnvelopeShape {
  float attack = 0;   // seconds of linear rise from silence
  float decay = 0;    // time constant in seconds of the exponential fall after the attack; 0: held
  float release = 0;  // seconds of linear fade to silence at the note's end
};

/// The gain of one note of `length` seconds: rise, fall and final fade multiplied; 0 past the
/// note's end.
class Envelope {
 public:
  Envelope(const EnvelopeShape& shape, float length, float sampleRate);
  /// Multiplies the next samples of the note by their gain, in [0, 1].
  void Apply(std::span<float> samples);

 private:
  size_t n_ = 0;
  size_t attack_;
  size_t length_;
  size_t release_;
  float fall_;  // per-sample factor of the decay
  float decayed_ = 1;
};

/// A value moving geometrically from `from` to `from` * `ratio` over `seconds`, then held: pitch
/// and cutoff sweeps that sound even (an octave takes as long at the top as at the bottom).
class ExponentialRamp {
 public:
  ExponentialRamp(float from, float ratio, float seconds, float sampleRate);
  /// Writes the next values.
  void Render(std::span<float> out);

 private:
  float value_;
  float step_ = 1;
  size_t left_;  // samples still moving
};

}  // namespace engine::synth
