// A run of its own with a fresh engine of a fixed seed, a fresh temporary data directory and
// preference store, stepped at the headless frame rate. What a test installs belongs to the run.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/run_context.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::SetPrefsStore(engine::OpenPrefsStore(dataDir_.path()));
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
  }
  void TearDown() override { engine_.reset(); }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

  TempDir dataDir_;
  // Made before a derived fixture's members, so what they install lands in this run.
  engine::RunContext run_{{.dataDir = dataDir_.path()}};
  std::unique_ptr<engine::Engine> engine_;
};
