// A run owns what the engine keeps for it (headless backends and what they recorded, installed
// backends, the preference store, the trace, the engine, the data directory): the next run in
// the process starts as a new launch, and a run inside another leaves the outer one as it was.
#include "engine/core/run_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/analytics/memory_analytics.h"
#include "engine/clock/clock_guards.h"
#include "engine/core/engine.h"
#include "engine/files/data_dir.h"
#include "engine/haptics/recording_haptics.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/trace/trace_file.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/run_owned.h"
#include "platform/trace.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Each tells what a run finds, then leaves something behind; the next run must find the same.
struct FreshCase {
  const char* name;
  // Only the returned text is compared between runs, so it has to be read before the function
  // changes anything.
  std::string (*run)(const TempDir& dir);
};

std::string HeadlessClockTime(const TempDir&) {
  // The cast to a reference throws if the service is not the simulated clock, so the case cannot
  // pass on another backend.
  auto& clock = dynamic_cast<engine::SimulatedClock&>(Service<ClockGuard>::Get());
  const std::string seen = clock.status();
  clock.Advance(3600);
  return seen;
}

std::string RecordedAnalytics(const TempDir&) {
  auto& sink = dynamic_cast<engine::MemoryAnalytics&>(Service<AnalyticsSink>::Get());
  // Counted before the Append below: a sink that outlived its run would report one event more the
  // second time.
  const std::string seen = std::to_string(sink.events().size());
  sink.Append({.name = "level_start", .params = {}});
  return seen;
}

std::string RecordedHaptics(const TempDir&) {
  auto& haptics = dynamic_cast<engine::RecordingHaptics&>(Service<HapticOutput>::Get());
  const std::string seen = std::to_string(haptics.pulses().size());
  haptics.Play(HapticKind::Success);
  return seen;
}

std::string InstalledBackend(const TempDir&) {
  static engine::RecordingHaptics left;  // outlives every run, so only the install can linger
  // Compares addresses, so a leftover install would turn the second run's "0" into "1".
  const bool found = &Service<HapticOutput>::Get() == &left;
  Service<HapticOutput>::Install(&left);
  return std::to_string(found);
}

std::string PrefsStoreAndItsStandIn(const TempDir&) {
  LogCapture log;
  // No store yet: the stand-in serves, and says so once in every run.
  const std::string seen = std::to_string(Prefs::GetInt("best", 0)) +
                           std::to_string(log.Matching("no preference store").size());
  Prefs::SetInt("best", 4);
  engine::SetPrefsStore(std::make_unique<engine::MemoryPrefsStore>());
  Prefs::SetInt("best", 9);
  return seen;
}

std::string TraceFile(const TempDir& dir) {
  // Read before OpenTrace, so a trace still open from the run before would show as "1".
  const bool open = Trace::enabled();
  EXPECT_TRUE(engine::OpenTrace(dir.path() / "trace.jsonl"));
  return std::to_string(open);
}

// Plays the part of a game's own state; the default 0 marks an instance that no run has touched.
struct GameCounter {
  int value = 0;
};

class RunContextFresh : public ::testing::TestWithParam<FreshCase> {
 protected:
  // The context is declared before the engine, so the engine is destroyed first, while its run
  // still exists. The result is built before either goes.
  std::string InRun() {
    engine::RunContext run;
    engine::Engine engine;
    return GetParam().run(dir_);
  }
  // Belongs to the fixture, not to a run, so both runs of a case get the same directory and the
  // second finds the files of the first.
  TempDir dir_;
};

// The runs are compared with each other rather than with a fixed text, so a case need not state
// what a new launch looks like.
TEST_P(RunContextFresh, ASecondRunStartsAsTheFirstDid) {
  const std::string first = InRun();
  EXPECT_EQ(InRun(), first);
}

INSTANTIATE_TEST_SUITE_P(EngineState, RunContextFresh,
                         ::testing::Values(FreshCase{"HeadlessClock", &HeadlessClockTime},
                                           FreshCase{"Analytics", &RecordedAnalytics},
                                           FreshCase{"Haptics", &RecordedHaptics},
                                           FreshCase{"InstalledBackend", &InstalledBackend},
                                           FreshCase{"PrefsStore", &PrefsStoreAndItsStandIn},
                                           FreshCase{"Trace", &TraceFile}),
                         [](const ::testing::TestParamInfo<FreshCase>& param) {
                           // Becomes part of the test's name, where googletest accepts only
                           // letters, digits and underscores, and no duplicates.
                           return std::string(param.param.name);
                         });

TEST(RunContext, ARunInsideAnotherLeavesTheOuterOneAsItWas) {
  TempDir outerDir, innerDir;
  engine::RunContext outer({.dataDir = outerDir.path()});
  engine::Engine outerEngine;
  engine::RecordingHaptics outerHaptics;
  // Declared after the outer context, so the install is undone before that run ends.
  ScopedService<HapticOutput> installed(outerHaptics);
  engine::SetPrefsStore(std::make_unique<engine::MemoryPrefsStore>());
  Prefs::SetInt("best", 3);
  RunOwned<GameCounter>::Get().value = 5;
  {
    engine::RunContext inner({.dataDir = innerDir.path()});
    // The outer run holds 5 here; 0 shows that the inner run got an instance of its own.
    EXPECT_EQ(RunOwned<GameCounter>::Get().value, 0);
    RunOwned<GameCounter>::Get().value = 8;
    // The outer engine is still alive but belongs to the outer run, and the inner run has not made
    // one yet.
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_NE(&Service<HapticOutput>::Get(), &outerHaptics);
    EXPECT_EQ(Files::DataDir(), innerDir.path());
    // The inner run has installed no store, so the default 0 comes back instead of the outer run's
    // 3.
    EXPECT_EQ(Prefs::GetInt("best", 0), 0);
    engine::Engine innerEngine;
    EXPECT_EQ(engine::Engine::Current(), &innerEngine);
  }
  // The inner engine and then its context are gone by now, and each check below must find the
  // outer value: 3 and 5, not the inner run's 0 and 8.
  EXPECT_EQ(engine::Engine::Current(), &outerEngine);
  EXPECT_EQ(&Service<HapticOutput>::Get(), &outerHaptics);
  EXPECT_EQ(Files::DataDir(), outerDir.path());
  EXPECT_EQ(Prefs::GetInt("best", 0), 3);
  EXPECT_EQ(RunOwned<GameCounter>::Get().value, 5);
}

TEST(RunContext, TheGameStateOfARunGoesWithItNewestFirst) {
  // Static because the destructor of a local struct cannot use the function's automatic variables.
  static std::string gone;
  struct Noted {
    char name = '?';
    ~Noted() { gone += name; }
  };
  // Two distinct types, since RunOwned is asked for its instance by type; both inherit the
  // destructor that notes the name.
  struct First : Noted {};
  struct Second : Noted {};
  {
    engine::RunContext run;
    RunOwned<First>::Get().name = 'a';
    RunOwned<Second>::Get().name = 'b';
    // Still empty while the run lasts, so both instances are being kept and neither was a
    // temporary.
    EXPECT_EQ(gone, "");
  }
  // Second was asked for last and goes first, adding 'b' before First adds 'a'.
  EXPECT_EQ(gone, "ba");
}

}  // namespace
