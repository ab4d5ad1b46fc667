// A fresh engine with a fixed seed, stepped at the headless frame rate.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
  }
  void TearDown() override { engine_.reset(); }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

  std::unique_ptr<engine::Engine> engine_;
};
