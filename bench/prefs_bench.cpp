// The preference store's costs: a durable write (Set + Save), a read, and opening at start-up.
// The store lives in a fresh folder under $TMPDIR: point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (fs::temp_directory_path() / "ringfall-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~StoreFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// About as many keys as a player's store holds after some play.
void FillLikeAPlayer() {
  for (int i = 0; i < 40; ++i) Prefs::SetInt("shop_item_unlocked_" + std::to_string(i), 1);
  Prefs::SetString("first_start_day", "Tuesday, 23 December 2025");
  Prefs::Save();
}

void BM_SetIntAndSave(benchmark::State& state) {
  StoreFolder folder;
  engine::ScopedPrefsStore store(engine::OpenPrefsStore(folder.path()));
  FillLikeAPlayer();
  int level = 1;
  for (auto _ : state) {
    Prefs::SetInt("curr_level", ++level);
    if (!Prefs::Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SetIntAndSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SetStringAndSave(benchmark::State& state) {
  StoreFolder folder;
  engine::ScopedPrefsStore store(engine::OpenPrefsStore(folder.path()));
  FillLikeAPlayer();
  std::string text(64, 't');
  for (auto _ : state) {
    text[state.iterations() % text.size()]++;
    Prefs::SetString("timer_daily", text);
    if (!Prefs::Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SetStringAndSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  StoreFolder folder;
  engine::ScopedPrefsStore store(engine::OpenPrefsStore(folder.path()));
  FillLikeAPlayer();
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("shop_item_unlocked_17", 0));
}
BENCHMARK(BM_GetInt);

void BM_OpenStore(benchmark::State& state) {
  StoreFolder folder;
  {
    engine::ScopedPrefsStore store(engine::OpenPrefsStore(folder.path()));
    FillLikeAPlayer();
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::OpenPrefsStore(folder.path()));
}
BENCHMARK(BM_OpenStore)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
