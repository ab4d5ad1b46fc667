/*
 * Serves draws from the current engine's one generator, so every draw moves the seed that GetSeed
 * reads.
 */
#include "platform/random.h"

#include "engine/core/engine.h"
#include "engine/core/random_generator.h"

namespace {
engine::RandomGenerator& Gen() {
  return engine::Engine::Current()->random();
}
}  // namespace

namespace Random {

int Range(int a, int b) {
  if (b <= a) return a;
  // Widening to 64 bits keeps the widest range from overflowing. A draw of 0x80000000 in Range(0,
  // 10) gives 5, and b itself never comes out.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>((Gen().Next() * span) >> 32));
}

float Value() {
  // Dividing 24 bits by 2^24 - 1 lets both 0 and 1 come out.
  return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Range(float a, float b) {
  return a + (b - a) * Value();
}

int32_t GetSeed() {
  return Gen().seed();
}
void SetSeed(int32_t seed) {
  Gen().SetSeed(seed);
}
int32_t RunSeed() {
  return engine::Engine::Current()->config().seed;
}

}  // namespace Random
