// A fixed physics workload to hold engines against one another: 200 figures of 10 convex parts
// with the top 30 active (300 still parts), a ball held down onto the top figure's wall as a
// press holds it, and 100 broken parts flying with gravity on a layer that meets nothing: 401
// physics objects at 60 Hz.
//
//   anchor_workload [--frames N] [--rebuilds N]
//
// The build figure covers the old scene's teardown, the new scene objects, their first frame
// and the physics registration that comes with it; frames are timed one by one. The same
// bodies in Bullet alone (support/anchor_floor.h) are stepped as often, and the game's frame is
// printed against that floor. The last line is the summary:
//   anchor build_ms=B frame_mean_ms=F frame_p95_ms=P rss_mb=R floor_ratio=X
// (X: the median frame over the floor's median step).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_core.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/anchor_floor.h"
#include "support/frame_spread.h"
#include "support/part_road.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kFlyingParts = 100;
constexpr size_t kPhysicsObjects = kActiveFigures * kPartsPerFigure + 1 + kFlyingParts;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// A held press: the ball is sent down at the game's descent speed every physics step.
class Hold : public Behaviour<Hold> {
 public:
  void FixedUpdate() override { gameObject()->GetComponent<Rigidbody>()->SetVelocity({0, -6, 0}); }
};

// Everything the workload puts in the scene, under one root so that a rebuild clears it.
GameObject* BuildWorkload(const GameObject* part, int killedLayer) {
  GameObject* root = CreateObject("anchor");
  BuildRoad(CreateObject("road", root), part);
  GameObject* ball = CreateObject("ball", root);
  ball->transform()->SetPosition({0, 0.25f, 1});  // on the top of figure 0's wall part
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                     RigidbodyConstraints::FreezePositionZ);
  ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
  ball->AddComponent<Hold>();
  AddFlyingParts(part, kFlyingParts, killedLayer, true);
  return root;
}

// The floor's step, timed as the game's frames are.
std::vector<double> FloorSteps(int steps, size_t& contactSteps, size_t& objects) {
  AnchorFloor floor;
  for (int i = 0; i < 60; ++i) floor.Step(kStep);
  std::vector<double> times;
  times.reserve(steps);
  contactSteps = 0;
  for (int i = 0; i < steps; ++i) {
    TimeFrame(times, [&] { floor.Step(kStep); });
    contactSteps += floor.touchingPairs() > 0;
  }
  objects = floor.objects();
  return times;
}

int Fail(const char* what, size_t got) {
  std::fprintf(stderr, "anchor_workload: %s (got %zu)\n", what, got);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 3000, rebuilds = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--rebuilds")) rebuilds = std::max(1, std::atoi(argv[i + 1]));
  }
  engine::Engine engine({.seed = 1, .fixedStep = kStep});
  const int killed = 10;
  Physics::SetLayerName(killed, "KILLED");
  for (int layer = 0; layer < Physics::kLayerCount; ++layer)
    Physics::IgnoreLayerCollision(killed, layer);
  const GameObject* part = PartTemplate();

  // Rebuilds: the flying parts sit at the scene root, so the whole scene is cleared each time.
  std::vector<double> builds;  // microseconds, as frames
  double rssAfterFirst = 0;
  std::vector<double> teardowns;
  for (int i = 0; i < rebuilds; ++i) {
    const auto build = [&] {
      BuildWorkload(part, killed);
      engine.Frame(kStep);
    };
    GameObject* root = engine.scene().root();
    if (root->childCount() == 0) {  // the first build has nothing to tear down
      TimeFrame(builds, build);
    } else {
      TimeFrame(teardowns, [&] {
        for (size_t c = 0; c < root->childCount(); ++c) Destroy(root->child(c));
        engine.EndFrame();
      });
      TimeFrame(builds, build);
      builds.back() += teardowns.back();
    }
    if (i == 0) rssAfterFirst = ResidentMegabytes();
  }
  const double rssAfterRebuilds = ResidentMegabytes();

  const PhysicsWorld::Stats stats = engine.physics().stats();
  if (stats.colliders != kPhysicsObjects || stats.bodies != kPhysicsObjects)
    return Fail("the workload is not 401 bodies with a collider each", stats.colliders);

  for (int i = 0; i < 60; ++i) engine.Frame(kStep);
  std::vector<double> frameTimes;
  frameTimes.reserve(frames);
  size_t contactFrames = 0;
  for (int i = 0; i < frames; ++i) {
    TimeFrame(frameTimes, [&] { engine.Frame(kStep); });
    contactFrames += engine.physics().stats().touchingPairs > 0;
  }
  if (engine.physics().stats().colliders != kPhysicsObjects)
    return Fail("colliders left the simulation while playing", engine.physics().stats().colliders);
  size_t floorContactSteps = 0, floorObjects = 0;
  const std::vector<double> floorTimes = FloorSteps(frames, floorContactSteps, floorObjects);

  const auto inMs = [](std::vector<double> us) {
    for (double& t : us) t /= 1000;
    return SpreadOf(std::move(us));
  };
  const Spread build = inMs(builds);
  const Spread teardown = inMs(teardowns);
  const Spread frame = inMs(frameTimes);
  const Spread floor = inMs(floorTimes);
  const double ratio = frame.mean / floor.mean;
  const double medianRatio = frame.p50 / floor.p50;  // steadier on a busy machine
  std::printf("objects: %zu bodies and colliders, %zu Bullet objects, step %.4f s\n",
              stats.colliders, stats.bulletObjects, double(kStep));
  std::printf("ball: touching the road in %zu of %d frames, at y %.3f\n", contactFrames, frames,
              double(engine.scene().root()->child(0)->child(1)->transform()->position().y));
  std::printf(
      "build (%d times, with the teardown before it): mean %.3f p50 %.3f p95 %.3f max %.3f ms\n",
      rebuilds, build.mean, build.p50, build.p95, build.max);
  std::printf("teardown (%zu times): mean %.3f p50 %.3f p95 %.3f max %.3f ms\n", teardowns.size(),
              teardown.mean, teardown.p50, teardown.p95, teardown.max);
  std::printf("frame (%d frames): mean %.4f p50 %.4f p95 %.4f max %.4f ms\n", frames, frame.mean,
              frame.p50, frame.p95, frame.max);
  std::printf(
      "floor, Bullet alone (%zu Bullet objects, %d flying parts, touching in %zu of %d steps): "
      "mean %.4f p50 %.4f p95 %.4f ms; frame / floor %.2fx (mean), %.2fx (p50)\n",
      floorObjects, AnchorFloor::kFlyingParts, floorContactSteps, frames, floor.mean, floor.p50,
      floor.p95, ratio, medianRatio);
  std::printf("rss: %.1f MB after the first build, %.1f MB after %d\n", rssAfterFirst,
              rssAfterRebuilds, rebuilds);
  std::printf(
      "anchor build_ms=%.3f frame_mean_ms=%.4f frame_p95_ms=%.4f rss_mb=%.1f "
      "floor_ratio=%.2f\n",
      build.p50, frame.mean, frame.p95, rssAfterRebuilds, medianRatio);
  return 0;
}
