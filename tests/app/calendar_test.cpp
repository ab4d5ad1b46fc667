// The calendar of a run: the player's real date unless --date fixes it; with a fixed date a run
// is repeatable from its seed and input alone.
#include <chrono>
#include <fstream>
#include <string>

#include "engine/clock/local_date_time.h"
#include "engine/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

std::string StoredText(const std::filesystem::path& dataDir, const char* key) {
  auto store = engine::OpenPrefsStore(dataDir);
  auto value = store->Get(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "";
}

std::string Today() {
  using namespace std::chrono;
  const int64_t now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return engine::LocalFromWallMicros(now).isoDate();
}

TEST(CalendarScenario, AHeadlessRunKeepsThePlayersRealFirstDay) {
  TempDir dir;
  const std::string before = Today();
  ASSERT_EQ(RunGame("--headless --autoplay --seconds 2 --data-dir " + (dir / "data").string()), 0);
  const std::string stored = StoredText(dir / "data", "first_start_day_iso");
  // A run across midnight may keep either day.
  EXPECT_TRUE(stored == before || stored == Today()) << stored;
}

TEST(CalendarScenario, DateFixesTheFirstDay) {
  TempDir dir;
  ASSERT_EQ(RunGame("--headless --seconds 1 --date 2030-06-15T23:30 --data-dir " +
                    (dir / "data").string()),
            0);
  EXPECT_EQ(StoredText(dir / "data", "first_start_day_iso"), "2030-06-15");
}

TEST(CalendarScenario, TheSameSeedInputAndDateGiveTheSameTrace) {
  TempDir dir;
  std::ofstream(dir / "script.txt") << "3.5 press\n4.1 release\n5 press\n6 release\n";
  const auto run = [&](const std::string& name) {
    const std::string trace = (dir / (name + ".jsonl")).string();
    EXPECT_EQ(RunGame("--headless --seed 5 --level 4 --seconds 7 --date 2030-06-15 --script " +
                      (dir / "script.txt").string() + " --data-dir " + (dir / name).string() +
                      " --trace " + trace),
              0);
    std::vector<Json> lines = ReadTrace(trace);
    for (Json& line : lines) line.erase("wall_seconds");  // the one line the machine times
    return lines;
  };
  const std::vector<Json> first = run("a");
  EXPECT_GT(OfKind(first, "break").size(), 0u);
  EXPECT_EQ(first, run("b"));
}

}  // namespace
