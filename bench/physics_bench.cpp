// Costs of the physics layer on road-sized workloads: a playing frame with a turning road, flying
// parts and the ball, and building and clearing a road's part colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/frame_spread.h"
#include "support/part_road.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Turns the road about the vertical axis, as the game's spinner does.
class Spin : public Behaviour<Spin> {
 public:
  void Update() override { transform()->Rotate({0, 1, 0}, 90 * Time::deltaTime()); }
};

// The ball falls through the active figures at the descent speed and starts again at the top.
class Descend : public Behaviour<Descend> {
 public:
  float bottom = -0.28f * kActiveFigures;
  void Update() override {
    if (transform()->position().y < bottom) transform()->SetPosition({0, 0.5f, 1});
  }
};

// A playing frame: the road turns under 30 active figures (300 held parts), 100 broken parts
// fly apart and the ball descends through the figures. Arg 1: the flying parts keep their
// colliders on a layer that meets nothing (arg 0: switched off, as the figures do).
void BM_PlayingFrame(benchmark::State& state) {
  const bool flyingColliders = state.range(0) != 0;
  engine::Engine engine;
  const int killed = 10;
  Physics::SetLayerName(killed, "KILLED");
  for (int layer = 0; layer < Physics::kLayerCount; ++layer)
    Physics::IgnoreLayerCollision(killed, layer);

  const GameObject* part = PartTemplate();
  GameObject* road = CreateObject("road");
  road->AddComponent<Spin>();
  BuildRoad(road, part);

  AddFlyingParts(part, 100, killed, flyingColliders);

  GameObject* ball = CreateObject("ball");
  ball->transform()->SetPosition({0, 0.5f, 1});
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.2f);
  sphere->SetTrigger(true);  // in fire mode: through walls and bricks alike
  ball->AddComponent<Descend>();
  rb->SetVelocity({0, -6, 0});

  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  std::vector<double> samples;
  for (auto _ : state) TimeFrame(samples, [&] { engine.Frame(kFrame); });
  ReportSpread(state, samples);
  const PhysicsWorld::Stats s = engine.physics().stats();
  state.counters["colliders"] = double(s.colliders);
  state.counters["bullet_objects"] = double(s.bulletObjects);
  state.counters["hull_shapes"] = double(s.hullShapes);
}
BENCHMARK(BM_PlayingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Only the physics step of the frame above (the road turned by hand, no other components).
void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine;
  const GameObject* part = PartTemplate();
  GameObject* road = CreateObject("road");
  BuildRoad(road, part);
  AddFlyingParts(part, 100, 0, false);
  GameObject* ball = CreateObject("ball");
  ball->transform()->SetPosition({0, 0.27f, 1});
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);
  ball->AddComponent<SphereCollider>()->SetRadius(0.2f);

  PhysicsWorld& world = engine.physics();
  world.Simulate(0.02f);
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    road->transform()->SetLocalEulerAngles({0, 90 * t, 0});
    ball->transform()->SetPosition({0, 0.27f + 1.1f * std::abs(std::sin(6 * t)), 1});
    world.Simulate(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Stands in for a physics component in the baseline below.
class Plain : public Behaviour<Plain> {};

GameObject* PlainPartTemplate() {
  GameObject* part = CreateTemplate("part");
  part->AddComponent<Plain>();
  part->AddComponent<Plain>();
  return part;
}

// Building a road of 2000 part copies (300 active) and clearing it again, with the first
// physics step in between that puts the active ones into the simulation. Arg 0: parts with two
// plain components in place of the body and the collider, for the scene's share.
void BM_BuildAndClearPartColliders(benchmark::State& state) {
  const bool physics = state.range(0) != 0;
  engine::Engine engine;
  const GameObject* part = physics ? PartTemplate() : PlainPartTemplate();
  GameObject* road = CreateObject("road");
  for (auto _ : state) {
    BuildRoad(road, part);
    engine.physics().Simulate(0.02f);
    for (size_t i = 0; i < road->childCount(); ++i) Destroy(road->child(i));
    engine.EndFrame();
  }
}
BENCHMARK(BM_BuildAndClearPartColliders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
