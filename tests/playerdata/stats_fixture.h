// Ox_Stats on a fresh data directory: the player's SQLite store, the real clock guard on a fake
// device clock, and remote settings that the test delivers. Relaunch() is a new launch of the
// game on the same disk.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/clock/clock_guards.h"
#include "engine/clock/date_text.h"
#include "engine/core/run_context.h"
#include "engine/prefs/prefs_store.h"
#include "engine/remote/remote_settings.h"
#include "platform/date_text.h"
#include "playerdata/ox_stats.h"
#include "support/fake_device_clock.h"
#include "support/temp_dir.h"

class StatsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetDateLocale("C");  // the texts the tests expect
    device_.SetLocal(2026, 3, 10, 10, 0);
    Launch();
  }
  void TearDown() override {
    Shutdown();
    engine::SetDateLocale("");
  }

  /// The game ends and starts again: memory is gone, the store is reopened from disk.
  void Relaunch() {
    Shutdown();
    Launch();
  }
  /// No store open in this process (before a fork whose child writes the store).
  void Shutdown() {
    Ox_Stats::ResetInstance();
    Service<ClockGuard>::Install(nullptr);
    Service<RemoteSettings>::Install(nullptr);
    engine::SetPrefsStore(nullptr);
    clock_.reset();
    remote_.reset();
  }
  void Launch() {
    engine::SetPrefsStore(engine::OpenPrefsStore(dir_.path()));
    clock_ = std::make_unique<engine::GuardedClock>(device_.sources());
    Service<ClockGuard>::Install(clock_.get());
    remote_ = std::make_unique<engine::MemoryRemoteSettings>();
    Service<RemoteSettings>::Install(remote_.get());
  }

  Ox_Stats& stats() { return Ox_Stats::Instance(); }

  TempDir dir_;
  // Made before a derived fixture's members, so what they install lands in this run.
  engine::RunContext run_{{.dataDir = dir_.path()}};
  FakeDeviceClock device_;
  std::unique_ptr<engine::GuardedClock> clock_;
  std::unique_ptr<engine::MemoryRemoteSettings> remote_;
};
