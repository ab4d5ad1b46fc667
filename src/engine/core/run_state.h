// The run's side of RunState: clears every registered piece of per-run static state.
#pragma once

namespace engine {

/// Calls every reset registered with RunState::ResetEachRun, oldest first. The app calls it
/// before a run builds its engine and scene, and after the run is torn down.
void ResetRunState();

}  // namespace engine
