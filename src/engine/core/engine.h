// The engine instance: owns the scene, the clock, the scheduler, physics, the random generator
// and the rest of a run's engine state, and runs one frame at a time. Platform free functions
// (Time::, Random::, Instantiate...) act on the current engine.
#pragma once

#include <cstdint>
#include <memory>

class SceneCore;
class PhysicsWorld;

namespace engine {

class Clock;
class RunContext;
class Scheduler;
class RandomGenerator;
class StepInterpolations;

struct EngineConfig {
  int32_t seed = 1;
  /// Fixed physics step in seconds.
  float fixedStep = 0.02f;
  /// A frame longer than this is cut to it so physics never runs away after a stall.
  float maxFrame = 1.0f / 3.0f;
};

/// Belongs to the run current at its construction, and must end before that run does.
class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that platform calls reach: the current run's last one constructed and still alive.
  static Engine* Current();

  SceneCore& scene() { return *scene_; }
  Clock& clock() { return *clock_; }
  Scheduler& scheduler() { return *scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  RandomGenerator& random() { return *random_; }
  StepInterpolations& stepInterpolations() { return *stepInterpolations_; }
  const EngineConfig& config() const { return config_; }

  /// The first half of a frame of `realSeconds` unscaled time: first frames of components
  /// that became active, the physics steps due (each: FixedUpdate, simulate, contacts),
  /// Update, then due delayed calls and routines. The caller renders after it.
  void Step(float realSeconds);
  /// The end of the frame: removes the objects whose destroy time has come.
  void EndFrame();
  /// Step and EndFrame, for runs that draw nothing.
  void Frame(float realSeconds) {
    Step(realSeconds);
    EndFrame();
  }

 private:
  EngineConfig config_;
  RunContext& run_;
  Engine* previous_;
  // Declared so that the scene goes first: its last hooks still reach physics and scheduler.
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RandomGenerator> random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<StepInterpolations> stepInterpolations_;
  std::unique_ptr<SceneCore> scene_;
};

}  // namespace engine
