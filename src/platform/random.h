// The one global random generator of the game. Deterministic for a given seed.
#pragma once

#include <cstdint>

namespace Random {
/// Integer in [a, b), b excluded; returns a when b <= a.
int Range(int a, int b);
/// Float in [a, b], both ends included.
float Range(float a, float b);
/// Float in [0, 1] inclusive.
float Value();
/// The generator's whole state: setting it back later repeats the same draws.
int32_t GetSeed();
void SetSeed(int32_t seed);
/// The seed the run started from (`--seed`): the same seed builds the same roads.
int32_t RunSeed();
}  // namespace Random
