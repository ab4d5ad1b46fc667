/*
 * Builds one engine's parts, makes it the run's current engine while it lives, and runs each frame
 * in two halves: Step advances time, physics and game code, then EndFrame removes objects whose
 * time has come.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random_generator.h"
#include "engine/core/run_context.h"
#include "engine/core/scheduler.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_core.h"
#include "engine/scene/step_interpolations.h"

namespace engine {

Engine::Engine(const EngineConfig& config)
    : config_(config), run_(RunContext::Current()), previous_(run_.SetEngine(this)) {
  clock_ = std::make_unique<Clock>(config.fixedStep);
  random_ = std::make_unique<RandomGenerator>(config.seed);
  scheduler_ = std::make_unique<Scheduler>(*clock_);
  physics_ = std::make_unique<PhysicsWorld>();
  stepInterpolations_ = std::make_unique<StepInterpolations>();
  scene_ = std::make_unique<SceneCore>();
}

Engine::~Engine() {
  // Platform calls made by the objects' last hooks go to the current engine, so it must be this
  // one even if another was constructed later.
  run_.SetEngine(this);
  // Objects get their last hooks while the engine around them is still whole.
  scene_->Clear();
  scene_.reset();
  physics_.reset();
  run_.SetEngine(previous_);
}

Engine* Engine::Current() {
  return RunContext::Current().engine();
}

void Engine::Step(float realSeconds) {
  // With the default 1/3 s limit and 0.02 s step, a long stall costs at most 17 physics steps at
  // time scale 1.
  clock_->BeginFrame(std::clamp(realSeconds, 0.0f, config_.maxFrame));
  scene_->RunStarts();
  while (clock_->NextFixedStep()) {
    stepInterpolations_->StepStarted();
    scene_->RunFixedUpdate();
    physics_->Simulate(config_.fixedStep);
    stepInterpolations_->StepEnded();
  }
  scene_->RunUpdate();
  scheduler_->RunDue();
}

void Engine::EndFrame() {
  scene_->RunDestroys(clock_->frameTime());
  scene_->CompactHooks();
}

}  // namespace engine
