#include "platform/run_state.h"

#include <vector>

#include "engine/core/run_state.h"

namespace {

// Built on first use: registrations run as the program loads, in no set order across files.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

namespace RunState {

bool ResetEachRun(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

}  // namespace RunState

namespace engine {

void ResetRunState() {
  for (void (*reset)() : Resets()) reset();
}

}  // namespace engine
