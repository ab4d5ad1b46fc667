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

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFigures = 200;
constexpr int kActiveFigures = 30;
constexpr int kPartsPerFigure = 10;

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

// One part: a tenth of a ring between radius 0.45 and 1.5, 0.1 thick, held by its constraints.
GameObject* PartTemplate() {
  std::vector<Vec3> pts;
  for (int i = 0; i <= 6; ++i) {
    const float a = glm::radians(36.0f * float(i) / 6);
    for (float r : {0.45f, 1.5f})
      for (float y : {-0.05f, 0.05f}) pts.push_back({r * std::sin(a), y, r * std::cos(a)});
  }
  GameObject* part = CreateTemplate("part");
  auto* rb = part->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  rb->SetUseGravity(false);
  auto* hull = part->AddComponent<ConvexHullCollider>();
  hull->SetPoints(std::move(pts));
  hull->SetTrigger(true);
  return part;
}

// 200 figures of 10 parts under `road`, the top 30 active, each part turned into its place.
void BuildRoad(GameObject* road, const GameObject* part) {
  for (int k = 0; k < kFigures; ++k) {
    GameObject* fig = CreateObject("figure", road);
    fig->transform()->SetLocalPosition({0, -0.28f * static_cast<float>(k), 0});
    fig->transform()->SetLocalEulerAngles({0, 7.0f * static_cast<float>(k), 0});
    // Figures swell and shrink along the road: one hull shape per figure size.
    const float size = 1 + 0.2f * std::sin(0.3f * float(k));
    fig->transform()->SetLocalScale({size, 1, size});
    for (int p = 0; p < kPartsPerFigure; ++p) {
      GameObject* copy = Instantiate(part, fig);
      copy->transform()->SetLocalEulerAngles({0, 36.0f * static_cast<float>(p), 0});
      // Every third part a wall, as a dense sector would have.
      if (auto* c = copy->GetComponent<Collider>(); c && p % 3 == 0) c->SetTrigger(false);
    }
    fig->SetActive(k < kActiveFigures);
  }
}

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

  for (int i = 0; i < 100; ++i) {
    GameObject* piece = Instantiate(part);
    piece->SetLayer(killed);
    piece->transform()->SetPosition({std::sin(float(i)), -0.1f * float(i), std::cos(float(i))});
    auto* rb = piece->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetUseGravity(true);
    rb->SetVelocity({i % 2 ? 8.0f : -8.0f, 8, 8});
    rb->SetAngularVelocity({float(i % 7), float(i % 5), float(i % 3)});
    piece->GetComponent<Collider>()->SetEnabled(flyingColliders);
  }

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
  for (auto _ : state) engine.Frame(kFrame);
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
  for (int i = 0; i < 100; ++i) {
    GameObject* piece = Instantiate(part);
    auto* rb = piece->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetUseGravity(true);
    rb->SetVelocity({i % 2 ? 8.0f : -8.0f, 8, 8});
    piece->GetComponent<Collider>()->SetEnabled(false);
  }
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
