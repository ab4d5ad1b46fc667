/*
 * Connects a component to the scene's hook lists and to the scheduler, both taken from the current
 * engine at each call. Enabling and disabling run the hook and then tell SceneCore, which lists or
 * unlists the component. Timed calls and routines go to the scheduler under the component's own
 * pointer.
 */
#include "engine/core/engine.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_core.h"
#include "platform/scene.h"

namespace {
engine::Scheduler& Sched() {
  return engine::Engine::Current()->scheduler();
}
SceneCore& Scene() {
  return engine::Engine::Current()->scene();
}
}  // namespace

ObjectId Component::objectId() const {
  return owner_ ? owner_->id() : ObjectId{};
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

// OnDisable runs while enabled_ is still true, OnEnable once it is set. On an inactive object only
// the flag changes; RefreshActive reads it later.
void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  const bool live = owner_ && owner_->activeInHierarchy();
  if (!on && live) {
    OnDisable();
    Scene().Deactivated(this);
  }
  enabled_ = on;
  if (on && live) {
    OnEnable();
    Scene().Activated(this);
  }
}

// The base hooks take the component off their list: only overrides are called every frame.
void Component::Update() {
  // Cleared so that Activated does not list the component again after a later enable.
  wantsUpdate_ = false;
  Scene().DropUpdate(this);
}

void Component::FixedUpdate() {
  wantsFixedUpdate_ = false;
  Scene().DropFixedUpdate(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // Tells Deactivated and TearDown that the scheduler may hold work for this component; they skip
  // it otherwise.
  scheduled_ = true;
  Sched().Invoke(this, name, delay, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
  scheduled_ = true;
  Sched().Invoke(this, name, delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
  Sched().Cancel(this, &name);
}
void Component::CancelInvoke() {
  Sched().Cancel(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return Sched().IsInvoking(this, name);
}

void Component::StartRoutine(Routine routine) {
  // Like an inactive object, a template cannot run routines.
  if (!isActiveAndEnabled()) return;
  scheduled_ = true;
  Sched().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
  Sched().StopRoutines(this);
}
