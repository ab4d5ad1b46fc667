/*
 * Keeps named calls and routines in two lists, and RunDue runs the due ones, calls first.
 * Cancelling only marks an entry, by its live flag or a null owner, and RunDue sweeps marked
 * entries out after each loop, so indexes stay valid while callbacks add or cancel work. The free
 * wait functions only build the wait that Ready later tests.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, float rate,
                       std::function<void()> fn) {
  calls_.push_back(
      {owner, owner->objectId(), name, clock_.time() + std::max(delay, 0.0f), rate, std::move(fn)});
}

void Scheduler::Cancel(const Component* owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.owner == owner && (!name || c.name == *name)) c.live = false;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.live && c.owner == owner && c.name == name; });
}

void Scheduler::StartRoutine(Component* owner, Routine routine) {
  // The first stretch runs inside this call, so a routine that finishes without waiting is never
  // stored.
  routine.Resume();
  if (routine.done()) return;
  routines_.push_back({owner, owner->objectId(), std::move(routine), clock_.frameCount()});
}

void Scheduler::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner) r.owner = nullptr;
}

void Scheduler::Forget(const Component* owner) {
  Cancel(owner, nullptr);
  StopRoutines(owner);
}

bool Scheduler::Ready(const Running& r) const {
  // Every wait lasts at least until the next frame, a wait of 0 included.
  if (clock_.frameCount() <= r.since) return false;
  const RoutineWait& w = r.routine.wait();
  switch (w.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameTime:
      return clock_.time() >= w.until;
    case RoutineWait::Kind::RealTime:
      return clock_.realtime() >= w.until;
  }
  return true;
}

void Scheduler::RunDue() {
  const double now = clock_.time();
  // Calls added by a call run from the next frame on, so a repeat of 0 cannot spin forever.
  const size_t callCount = calls_.size();
  for (size_t i = 0; i < callCount; ++i) {
    if (!calls_[i].live || calls_[i].due > now) continue;
    // Checked by id, since the owner pointer may no longer point at a live component.
    if (!IsAlive(calls_[i].ownerId)) {
      calls_[i].live = false;
      continue;
    }
    std::function<void()> fn = calls_[i].fn;  // the call may add calls and move the vector
    // The next due time counts from the last one, not from now, so lateness does not add up. With
    // a rate of 0.5, a call due at 1.0 and run at 2.2 is next due at 1.5 and runs again on the
    // next pass. This is settled before fn runs, so fn can cancel its own repeat.
    if (calls_[i].rate < 0)
      calls_[i].live = false;
    else
      calls_[i].due += std::max(calls_[i].rate, 1e-4f);
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return !c.live; });

  const size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount; ++i) {
    Running& r = routines_[i];
    if (!r.owner || !IsAlive(r.ownerId) || !Ready(r)) continue;
    Routine routine = std::move(r.routine);  // resuming may start routines and move the vector
    routine.Resume();
    Running& again = routines_[i];
    if (routine.done())
      again.owner = nullptr;
    else {
      // If the routine stopped its owner's routines while it ran, the slot's owner is null by now
      // and stays so, and the sweep below drops it.
      again.routine = std::move(routine);
      again.since = clock_.frameCount();
    }
  }
  std::erase_if(routines_, [&](const Running& r) { return !r.owner || !IsAlive(r.ownerId); });
}

}  // namespace engine

namespace {
const engine::Clock& C() {
  return engine::Engine::Current()->clock();
}
}  // namespace

RoutineAwaiter WaitSeconds(float seconds) {
  return {{RoutineWait::Kind::GameTime, C().time() + seconds}};
}
RoutineAwaiter WaitRealSeconds(float seconds) {
  return {{RoutineWait::Kind::RealTime, C().realtime() + seconds}};
}
RoutineAwaiter NextFrame() {
  return {{RoutineWait::Kind::Frame, 0}};
}
