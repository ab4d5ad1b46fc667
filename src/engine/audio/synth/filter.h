// A resonant state-variable filter (trapezoidal integration), stable while its cutoff moves, so
// sweeps can retune it every few samples.
#pragma once

#include <span>

namespace engine::synth {

enum class FilterMode { Lowpass, Highpass, Bandpass };

class StateVariableFilter {
 public:
  StateVariableFilter(FilterMode mode, float hz, float q, float sampleRate)
      : mode_(mode), sampleRate_(sampleRate) {
    Tune(hz, q);
  }

  /// Cutoff (centre for band-pass) in Hz, kept below the Nyquist frequency, and resonance `q`
  /// (0.707: no bump; higher: a narrower, ringing band). The band-pass peaks at gain 1. Cost:
  /// one tanf.
  void Tune(float hz, float q);
  /// Filters the samples in place. Cost: a dozen flops a sample.
  void Process(std::span<float> samples);

 private:
  template <FilterMode kMode>
  void Run(std::span<float> samples);

  FilterMode mode_;
  float sampleRate_;
  float k_ = 1.414f;  // 1 / q
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;  // integrator states
};

}  // namespace engine::synth
