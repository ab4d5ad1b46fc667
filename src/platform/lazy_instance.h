// Plain objects of which the game has one, built on first use (the stats store, the skin
// unlock rules) and forgotten at the start of each run. Main thread.
#pragma once

#include <memory>

#include "platform/run_state.h"

template <class T>
class LazyInstance {
 public:
  /// The one instance, built on the first call of a run; lives until the run ends.
  static T& Instance() {
    [[maybe_unused]] static const bool reset = RunState::ResetEachRun(&ResetInstance);
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }
  /// Forgets the instance, so that the next Instance builds a new one as a new launch would.
  /// Each run calls it through RunState; the game itself never does.
  static void ResetInstance() { instance_.reset(); }

 protected:
  LazyInstance() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};
