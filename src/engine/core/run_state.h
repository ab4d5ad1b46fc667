// The run's side of RunState: clears every registered piece of per-run static state.
#pragma once

namespace engine {

/// Calls every reset registered with RunState::ResetEachRun, oldest first. A RunContext calls it
/// as the run begins and again as it ends.
void ResetRunState();

}  // namespace engine
