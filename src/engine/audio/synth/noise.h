// Seeded noise for synthesised sounds: the same seed gives the same samples on every run, so
// clips are identical headless and windowed.
#pragma once

#include <cstdint>
#include <span>

namespace engine::synth {

/// A seed for part `index` of a sound with seed `seed`: neighbours get unrelated streams.
uint32_t MixSeed(uint32_t seed, uint32_t index);

/// White noise (xorshift32).
class Noise {
 public:
  explicit Noise(uint32_t seed);
  /// Writes uniform samples in [-1, 1]. Cost: about a ns a sample.
  void Render(std::span<float> out);
  /// Uniform in [0, 1).
  float Unit();

 private:
  uint32_t state_;
};

/// Sparse clicks: random impulses, `density` a second on average, each of random height and
/// dying away in about `grain` seconds, filled with white noise. A fire's crackle, or a crack
/// running through a tile.
class Crackle {
 public:
  Crackle(uint32_t seed, float density, float grain, float sampleRate);
  /// Writes samples in [-1, 1]. Cost: a few ns a sample.
  void Render(std::span<float> out);

 private:
  Noise noise_;
  float chance_;  // of an impulse at each sample
  float fall_;    // per-sample decay of an impulse
  float level_ = 0;
};

}  // namespace engine::synth
