// Notification lists: SDK and service events that several listeners may subscribe to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// An ordered list of handlers called by Raise. Main thread only.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint32_t;

  /// Adds `handler` after those already added. Returns the id that removes it.
  Id Add(Handler handler) {
    slots_.push_back(std::make_shared<Slot>(Slot{next_, std::move(handler)}));
    return next_++;
  }
  /// Removes the handler with this id; an unknown id is ignored. Safe inside Raise.
  void Remove(Id id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->alive = false;
      slots_.erase(it);
      return;
    }
  }
  void Clear() {
    for (auto& s : slots_) s->alive = false;
    slots_.clear();
  }
  size_t size() const { return slots_.size(); }

  /// Calls the handlers in the order added. A handler added during the call waits for the next
  /// Raise; one removed during the call is not called any more.
  template <class... A>
  void Raise(A&&... args) {
    auto snapshot = slots_;  // handlers may add or remove while we iterate
    for (auto& s : snapshot)
      if (s->alive && s->fn) s->fn(args...);
  }

 private:
  struct Slot {
    Id id;
    Handler fn;
    bool alive = true;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  Id next_ = 1;
};
