// Where game code reaches the current backend of a device or SDK service (haptics, ads, clock,
// remote settings...). Every kind has a headless backend that serves until another is installed,
// so headless and windowed runs take the same path up to the backend.
#pragma once

#include <utility>

/// The current backend of the service kind `Interface`. Main thread only.
template <class Interface>
class Service {
 public:
  /// The installed backend, or the kind's headless backend while none is installed. Cost: a load.
  static Interface& Get() { return installed_ ? *installed_ : Headless(); }
  /// Makes `backend` current; null goes back to the headless one. Not owned: it must stay alive
  /// while installed. Returns the backend installed before (null for the headless one).
  static Interface* Install(Interface* backend) { return std::exchange(installed_, backend); }

 private:
  /// Defined by each kind beside its headless backend; declared in the kind's header.
  static Interface& Headless();
  static inline Interface* installed_ = nullptr;
};

/// Installs a backend for the life of a scope (tests, tools), then puts the previous one back.
template <class Interface>
class ScopedService {
 public:
  explicit ScopedService(Interface& backend) : previous_(Service<Interface>::Install(&backend)) {}
  ~ScopedService() { Service<Interface>::Install(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Interface* previous_;
};
