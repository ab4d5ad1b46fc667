// Plain objects of which the game has one, built on first use (the stats store, the skin
// unlock rules). Main thread.
#pragma once

#include <memory>

template <class T>
class LazyInstance {
 public:
  /// The one instance, built on the first call; lives until the process ends.
  static T& Instance() {
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }
  /// Forgets the instance, so that the next Instance builds a new one as a new launch would.
  /// For a fresh run in one process (tests); the game itself never calls it.
  static void ResetInstance() { instance_.reset(); }

 protected:
  LazyInstance() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};
