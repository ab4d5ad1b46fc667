// The handlers one component added to notifications that outlive it (an SDK's, the ad policy's,
// the road's), taken off together when the component goes.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/signal.h"

class SdkHandlers {
 public:
  SdkHandlers() = default;
  /// A copy of a component starts without handlers of its own.
  SdkHandlers(const SdkHandlers&) {}
  SdkHandlers& operator=(const SdkHandlers&) = delete;
  ~SdkHandlers() { RemoveAll(); }

  /// Adds `handler` to `signal`; the signal must outlive this list or RemoveAll.
  template <class... A, class F>
  void Add(Signal<A...>& signal, F&& handler) {
    const auto id = signal.Add(std::forward<F>(handler));
    removers_.push_back([&signal, id] { signal.Remove(id); });
  }
  bool empty() const { return removers_.empty(); }
  void RemoveAll() {
    for (auto& remove : removers_) remove();
    removers_.clear();
  }

 private:
  std::vector<std::function<void()>> removers_;
};
