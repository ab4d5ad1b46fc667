// Documents a frame must take in one piece: a remote settings document of 60,000 keys (877 KB,
// under the 1 MB cap) and a browser store document of as many values, both refused before a
// parse; the largest settings document the game reads, its cached copy written and read back;
// the largest store document read and written. Each must stay under 50 ms, a few frames' worth:
// tools/check-bench-budget runs this in ./test with that budget.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/files/data_dir.h"
#include "engine/prefs/prefs_document.h"
#include "engine/remote/remote_document.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRefusedKeys = 60000;

// A flat object of `keys` numbers; `padding` more characters in each key fill it out to the
// largest document read.
std::string Settings(int keys, size_t padding = 0) {
  const std::string pad(padding, 'p');
  std::string text = "{";
  for (int i = 0; i < keys; ++i)
    text += (i ? ",\"k" : "\"k") + pad + std::to_string(100000 + i) + "\":" + std::to_string(i);
  return text + "}";
}

// The largest settings document the game reads: the most keys, and near a megabyte.
std::string LargestSettings() {
  constexpr size_t kPerKey = engine::kMaxDocumentBytes / engine::kMaxDocumentKeys;
  return Settings(static_cast<int>(engine::kMaxDocumentKeys), kPerKey - 20);
}

engine::PrefValues StoreOf(size_t count) {
  engine::PrefValues values;
  for (size_t i = 0; i < count; ++i) values.emplace("k" + std::to_string(100000 + i), 1);
  return values;
}

void BM_SettingsOf60000KeysRefused(benchmark::State& state) {
  const std::string text = Settings(kRefusedKeys);
  for (auto _ : state)
    if (engine::ParseRemoteDocument(text, "settings")) state.SkipWithError("read");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SettingsOf60000KeysRefused)->Unit(benchmark::kMillisecond);

void BM_LargestSettingsRead(benchmark::State& state) {
  const std::string text = LargestSettings();
  for (auto _ : state) {
    Result<JsonMap> document = engine::ParseRemoteDocument(text, "settings");
    if (!document || engine::ValuesFromJson(*document, "settings")->empty())
      state.SkipWithError("not read");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LargestSettingsRead)->Unit(benchmark::kMillisecond);

void BM_LargestCachedSettingsWrittenAndRead(benchmark::State& state) {
  TempDir dir;
  engine::SetDataDir(dir.path());
  Result<JsonMap> document = engine::ParseRemoteDocument(LargestSettings(), "settings");
  engine::CachedSettings cached{"https://example.org/settings.json", "\"e\"",
                                *engine::ValuesFromJson(*document, "settings")};
  for (auto _ : state) {
    if (!engine::SaveCachedSettings(cached)) state.SkipWithError("not written");
    std::optional<engine::CachedSettings> read = engine::LoadCachedSettings();
    if (!read || read->values.size() != cached.values.size()) state.SkipWithError("not read back");
  }
  engine::SetDataDir({});
}
BENCHMARK(BM_LargestCachedSettingsWrittenAndRead)->Unit(benchmark::kMillisecond);

void BM_StoreDocumentOf60000ValuesRefused(benchmark::State& state) {
  const std::string text = engine::PrefsDocumentText(StoreOf(kRefusedKeys));
  for (auto _ : state)
    if (engine::ReadPrefsDocument(text, "store")) state.SkipWithError("read");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_StoreDocumentOf60000ValuesRefused)->Unit(benchmark::kMillisecond);

void BM_LargestStoreDocumentReadAndWritten(benchmark::State& state) {
  const std::string text = engine::PrefsDocumentText(StoreOf(engine::kMaxPrefsDocumentKeys));
  for (auto _ : state) {
    Result<engine::PrefsDocument> read = engine::ReadPrefsDocument(text, "store");
    if (!read) state.SkipWithError("not read");
    benchmark::DoNotOptimize(engine::PrefsDocumentText(read->values));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LargestStoreDocumentReadAndWritten)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
