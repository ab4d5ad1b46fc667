/*
 * Checks a request, then hands it to a coroutine that the registered component runs, so pending
 * calls depend on that component.
 */
#include "services/timer_call.h"

#include "platform/log.h"
#include "platform/routine.h"

namespace {

// Parameters are taken by value: the coroutine frame keeps the action alive while it waits.
Routine CallAfter(float waitSeconds, std::function<void()> method) {
  co_await WaitRealSeconds(waitSeconds);
  method();
}

}  // namespace

void TimerCall::RunLater(std::function<void()> method, float waitSeconds) {
  if (!method) {
    LogWarning("TIMER", "RunLater without an action: nothing to call");
    return;
  }
  // The negated test also catches NaN.
  if (!(waitSeconds >= 0)) {
    LogWarning("TIMER", "RunLater with a wait of " + std::to_string(waitSeconds) +
                            " s: the call is dropped");
    return;
  }
  if (!_instance()) {
    LogWarning("TIMER", "no TimerCall in the scene: a delayed call is dropped");
    return;
  }
  _instance()->StartRoutine(CallAfter(waitSeconds, std::move(method)));
}

void TimerCall::OnDestroy() {
  if (_instance() == this) _instance() = nullptr;
}
