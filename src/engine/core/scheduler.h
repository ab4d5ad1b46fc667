// Named delayed and repeating calls, and routines, each owned by a component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace engine {

class Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  /// `rate` < 0 calls once; otherwise repeats every `rate` seconds of game time after `delay`.
  void Invoke(Component* owner, const std::string& name, float delay, float rate,
              std::function<void()> fn);
  /// Cancels the owner's calls of this name, or all of its calls when `name` is null.
  void Cancel(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  /// Runs the routine to its first wait now, then on from frame to frame.
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner);

  /// Runs the calls and routines that are due; called once a frame after Update.
  void RunDue();
  /// Drops everything the owner had; called when it is destroyed.
  void Forget(const Component* owner);

 private:
  struct Call {
    Component* owner;
    ObjectId ownerId;
    std::string name;
    double due;
    float rate;
    std::function<void()> fn;
    bool live = true;
  };
  struct Running {
    Component* owner;
    ObjectId ownerId;
    Routine routine;
    int since;  // frame in which it last waited
  };
  bool Ready(const Running& r) const;

  const Clock& clock_;
  std::vector<Call> calls_;
  std::vector<Running> routines_;
};

}  // namespace engine
