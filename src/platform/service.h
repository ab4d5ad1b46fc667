// Where game code reaches the current backend of a device or SDK service (haptics, ads, clock,
// remote settings...). Every kind has a headless backend that serves until another is installed,
// so headless and windowed runs take the same path up to the backend. Both belong to the current
// run: a new run starts with nothing installed and fresh headless backends.
#pragma once

#include <memory>
#include <utility>

/// What the current run holds for one service kind. Held by the run; game code never sees it.
struct ServiceSlot {
  void* installed = nullptr;
  std::shared_ptr<void> headless;  // built on first use in the run
};
/// The current run's slot for `kind`; stays valid as long as that run. Main thread.
ServiceSlot& CurrentServiceSlot(int kind);
/// A number of its own for each service kind, handed out on first use.
int NewServiceKind();

/// The current backend of the service kind `Interface`. Main thread only.
template <class Interface>
class Service {
 public:
  /// The installed backend, or the kind's headless backend while none is installed. Cost: a few
  /// loads; the headless backend is built on the run's first call.
  static Interface& Get() {
    ServiceSlot& slot = Slot();
    if (slot.installed) return *static_cast<Interface*>(slot.installed);
    if (!slot.headless) slot.headless = std::shared_ptr<Interface>(NewHeadless());
    return *static_cast<Interface*>(slot.headless.get());
  }
  /// Makes `backend` current in this run; null goes back to the headless one. Not owned: it must
  /// stay alive while installed. Returns the backend installed before (null for the headless one).
  static Interface* Install(Interface* backend) {
    return static_cast<Interface*>(std::exchange(Slot().installed, backend));
  }

 private:
  template <class>
  friend class ScopedService;
  static ServiceSlot& Slot() {
    static const int kind = NewServiceKind();
    return CurrentServiceSlot(kind);
  }
  /// Defined by each kind beside its headless backend; declared in the kind's header.
  static std::unique_ptr<Interface> NewHeadless();
};

/// Installs a backend in the current run for the life of a scope (tests, tools), then puts the
/// previous one back in that same run.
template <class Interface>
class ScopedService {
 public:
  explicit ScopedService(Interface& backend)
      : slot_(Service<Interface>::Slot()), previous_(std::exchange(slot_.installed, &backend)) {}
  ~ScopedService() { slot_.installed = previous_; }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  ServiceSlot& slot_;
  void* previous_;
};
