#include "engine/audio/synth/noise.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

uint32_t MixSeed(uint32_t seed, uint32_t index) {
  // The 32-bit finaliser of MurmurHash3: every input bit reaches every output bit.
  uint32_t h = seed ^ (index * 0x9e3779b9u);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

Noise::Noise(uint32_t seed) : state_(MixSeed(seed, 0) | 1u) {}  // xorshift must not hold 0

float Noise::Unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void Noise::Render(std::span<float> out) {
  for (float& x : out) x = 2 * Unit() - 1;
}

Crackle::Crackle(uint32_t seed, float density, float grain, float sampleRate)
    : noise_(seed),
      chance_(std::max(density, 0.0f) / sampleRate),
      fall_(std::exp(-1.0f / (std::max(grain, 1e-4f) * sampleRate))) {}

void Crackle::Render(std::span<float> out) {
  for (float& x : out) {
    if (noise_.Unit() < chance_) {
      // Mostly small ticks, now and then a loud pop.
      const float height = noise_.Unit();
      level_ = std::max(level_, height * height);
    }
    level_ *= fall_;
    x = level_ * (2 * noise_.Unit() - 1);
  }
}

}  // namespace engine::synth
