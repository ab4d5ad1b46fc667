// TimerCall: runs an action once after a delay in real time, so it goes on while the game is
// paused (time scale 0). The delayed actions run as routines of the scene's TimerCall component.
#pragma once

#include <functional>

#include "platform/run_owned.h"
#include "platform/scene.h"

class TimerCall : public Behaviour<TimerCall> {
 public:
  /// Calls `method` once, `waitSeconds` seconds of unscaled real time from now, on the main
  /// thread; a wait of 0 defers it to the next frame. Dropped (logged) without an action, with
  /// a negative wait, or without a TimerCall in the scene. A call still waiting when the
  /// component's object is destroyed or deactivated never happens.
  static void RunLater(std::function<void()> method, float waitSeconds);

  void Awake() override { _instance() = this; }
  void OnDestroy() override;

 private:
  struct Place {
    TimerCall* instance = nullptr;
  };
  static TimerCall*& _instance() { return RunOwned<Place>::Get().instance; }
};
