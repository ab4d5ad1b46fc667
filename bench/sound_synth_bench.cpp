// Start-up cost of the game's sound effects: every recipe of data/sound_synth.json rendered to
// 16-bit clips, as a cold start does once (goal: well under 50 ms for all).
#include <benchmark/benchmark.h>

#include "engine/audio/synth/synth_bank.h"

namespace {

void BM_RenderEveryEffect(benchmark::State& state) {
  Result<Json> doc = LoadContent(content::kSoundSynth);
  if (!doc) return state.SkipWithError(doc.error.c_str());
  Result<engine::synth::SynthBank> bank = engine::synth::ReadSynthBank(*doc, "sound_synth.json");
  if (!bank) return state.SkipWithError(bank.error.c_str());
  for (auto _ : state)
    for (const engine::synth::SynthPatch& patch : bank->sounds)
      benchmark::DoNotOptimize(engine::synth::MakeClip(patch, bank->sampleRate));
  state.counters["effects"] = static_cast<double>(bank->sounds.size());
}
BENCHMARK(BM_RenderEveryEffect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
