// Costs of the scene model on road-sized workloads.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "platform/scene.h"

namespace {

class PartLike : public Behaviour<PartLike> {
 public:
  bool wall = false;
};
class FigureLike : public Behaviour<FigureLike> {
 public:
  int parts = 10;
  void Update() override { benchmark::DoNotOptimize(parts); }
};

// 200 figures of 10 parts, the deep ones inactive, built and then cleared with the next build.
void BM_BuildAndClearRoad(benchmark::State& state) {
  engine::Engine engine;
  GameObject* templ = CreateTemplate("figure");
  templ->AddComponent<FigureLike>();
  GameObject* part = CreateObject("part", templ);
  part->AddComponent<PartLike>();
  part->AddComponent<PartLike>();
  GameObject* root = CreateObject("road");
  for (auto _ : state) {
    for (size_t i = 0; i < root->childCount(); ++i) Destroy(root->child(i));
    engine.EndFrame();
    for (int k = 0; k < 200; ++k) {
      GameObject* fig = Instantiate(templ, root);
      fig->transform()->SetLocalPosition({0, -0.28f * static_cast<float>(k), 0});
      GameObject* first = fig->child(0);
      for (int p = 1; p < 10; ++p) Instantiate(first, fig);
      fig->SetActive(k < 30);
    }
  }
}
BENCHMARK(BM_BuildAndClearRoad)->Unit(benchmark::kMillisecond);

// A frame of a built road: the active figures update, the root spins.
void BM_FrameOnRoad(benchmark::State& state) {
  engine::Engine engine;
  GameObject* templ = CreateTemplate("figure");
  templ->AddComponent<FigureLike>();
  GameObject* root = CreateObject("road");
  for (int k = 0; k < 200; ++k) {
    GameObject* fig = Instantiate(templ, root);
    for (int p = 0; p < 10; ++p) CreateObject("part", fig)->AddComponent<PartLike>();
    fig->SetActive(k < 30);
  }
  for (auto _ : state) {
    root->transform()->Rotate({0, 1, 0}, 1.0f);
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_FrameOnRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
