// A fresh engine with a fixed seed, a fresh temporary data directory and preference store,
// stepped at the headless frame rate.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/files/data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::SetDataDir(dataDir_.path());
    prefs_ = std::make_unique<engine::ScopedPrefsStore>(engine::OpenPrefsStore(dataDir_.path()));
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
  }
  void TearDown() override {
    engine_.reset();
    prefs_.reset();
    engine::SetDataDir({});
  }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

  TempDir dataDir_;
  std::unique_ptr<engine::ScopedPrefsStore> prefs_;
  std::unique_ptr<engine::Engine> engine_;
};
