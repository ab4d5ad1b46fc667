// The anchor workload's bodies in Bullet alone (support/anchor_floor.h), without our engine:
// the floor that anchor_workload holds the game's frame against.
//
//   anchor_floor [--steps N]
//
// The last line is the summary: floor step_mean_ms=S step_p95_ms=P touching_steps=T
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/anchor_floor.h"
#include "support/frame_spread.h"

int main(int argc, char** argv) {
  int steps = 3000;
  for (int i = 1; i + 1 < argc; i += 2)
    if (!std::strcmp(argv[i], "--steps")) steps = std::max(1, std::atoi(argv[i + 1]));
  AnchorFloor floor;
  for (int i = 0; i < 60; ++i) floor.Step(1.0f / 60);
  std::vector<double> times;
  times.reserve(steps);
  int touching = 0;
  for (int i = 0; i < steps; ++i) {
    TimeFrame(times, [&] { floor.Step(1.0f / 60); });
    touching += floor.touchingPairs() > 0;
  }
  for (double& t : times) t /= 1000;
  const Spread s = SpreadOf(std::move(times));
  std::printf("objects: %zu in the Bullet world, %zu flying parts\n", floor.objects(),
              floor.flyingParts());
  std::printf("step (%d steps): mean %.4f p50 %.4f p95 %.4f max %.4f ms\n", steps, s.mean, s.p50,
              s.p95, s.max);
  std::printf("floor step_mean_ms=%.4f step_p95_ms=%.4f touching_steps=%d\n", s.mean, s.p95,
              touching);
  return 0;
}
