// Plain objects of which the game has one, built on first use (the stats store, the skin
// unlock rules) and owned by the run. Main thread.
#pragma once

#include <memory>

#include "platform/run_owned.h"

template <class T>
class LazyInstance {
 public:
  /// The one instance, built on the first call of a run; lives until the run ends.
  static T& Instance() {
    std::unique_ptr<T>& instance = RunOwned<std::unique_ptr<T>>::Get();
    if (!instance) instance.reset(new T());
    return *instance;
  }
  /// Forgets the instance, so that the next Instance builds a new one as a new launch would
  /// (tests that relaunch the game inside one run); the game itself never does.
  static void ResetInstance() { RunOwned<std::unique_ptr<T>>::Forget(); }

 protected:
  LazyInstance() = default;
};
