/*
 * Converts times in seconds to whole sample counts once, then walks along a note by multiplying
 * running values. Both classes remember their place between calls, so a note can be rendered in
 * consecutive blocks of differing size without a seam.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
size_t Samples(float seconds, float sampleRate) {
  return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * sampleRate));
}
}  // namespace

Envelope::Envelope(const EnvelopeShape& shape, float length, float sampleRate)
    : attack_(Samples(shape.attack, sampleRate)),
      length_(Samples(length, sampleRate)),
      release_(std::min(Samples(shape.release, sampleRate), length_)),
      fall_(shape.decay > 0 ? std::exp(-1.0f / (shape.decay * sampleRate)) : 1.0f) {}

void Envelope::Apply(std::span<float> samples) {
  for (float& x : samples) {
    if (n_ >= length_) {
      x = 0;
      continue;
    }
    float gain = 1;
    if (n_ < attack_) {
      gain = static_cast<float>(n_) / static_cast<float>(attack_);
    } else {
      gain = decayed_;
      decayed_ *= fall_;
    }
    // The count includes the current sample, so it is 1 on the last one and the fade ends on
    // exactly 0: with release_ at 4 the final factors are 3/4, 2/4, 1/4, 0. A release_ of 0 never
    // enters the branch, so nothing divides by it.
    const size_t left = length_ - n_;
    if (left <= release_) gain *= static_cast<float>(left - 1) / static_cast<float>(release_);
    x *= gain;
    ++n_;
  }
}

ExponentialRamp::ExponentialRamp(float from, float ratio, float seconds, float sampleRate)
    : value_(from), left_(Samples(seconds, sampleRate)) {
  if (left_ > 0 && ratio > 0) step_ = std::pow(ratio, 1.0f / static_cast<float>(left_));
}

void ExponentialRamp::Render(std::span<float> out) {
  for (float& x : out) {
    x = value_;
    if (left_ > 0) {
      value_ *= step_;
      --left_;
    }
  }
}

}  // namespace engine::synth
