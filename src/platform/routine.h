// Routines: functions that wait across frames, written as C++ coroutines.
//
//   Routine Blink(GameObject* o) {
//     o->SetActive(false);
//     co_await WaitSeconds(0.5f);        // game time: stands still while the time scale is 0
//     co_await WaitRealSeconds(0.5f);    // real time: runs on while the time scale is 0
//     co_await NextFrame();
//     o->SetActive(true);
//   }
//   component->StartRoutine(Blink(obj));
#pragma once

#include <coroutine>
#include <utility>

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Frame, GameTime, RealTime } kind = Kind::Frame;
  double until = 0;  // absolute game or real time
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  const RoutineWait& wait() const { return handle_.promise().wait; }
  /// Runs the routine up to its next wait.
  void Resume() {
    if (!done()) handle_.resume();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Awaitable that records its wait in the routine's promise.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled).
RoutineAwaiter WaitSeconds(float seconds);
/// Waits `seconds` of unscaled real time; goes on while the time scale is 0.
RoutineAwaiter WaitRealSeconds(float seconds);
/// Waits until the next frame.
RoutineAwaiter NextFrame();
