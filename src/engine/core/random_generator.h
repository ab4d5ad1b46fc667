// The global generator behind Random::. Its 32-bit state is the seed that Random::GetSeed reads,
// so restoring a read seed repeats the following draws exactly.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(int32_t seed = 1) : state_(static_cast<uint32_t>(seed)) {}
  uint32_t Next() {
    state_ += 0x9E3779B9u;
    uint32_t z = state_;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
  }
  int32_t seed() const { return static_cast<int32_t>(state_); }
  void SetSeed(int32_t seed) { state_ = static_cast<uint32_t>(seed); }

 private:
  uint32_t state_;
};

}  // namespace engine
