// State that the game keeps in statics for the length of a run (lazily built singletons,
// switches, caches). One process may play many runs (tests), and each must start as a new
// launch would: whoever holds such state registers how to clear it, next to the state itself.
#pragma once

namespace RunState {

/// Registers `reset`, which every new run calls before it builds anything, in the order of
/// registration, and which the run's end calls again. Returns true, so a namespace-scope constant
/// can register as the program loads:
///   [[maybe_unused]] const bool kReset = RunState::ResetEachRun([] { cache.clear(); });
/// Main thread.
bool ResetEachRun(void (*reset)());

}  // namespace RunState
