// Vibro: the per-strength rate limit on game time, the pulses it lets through, and mute.
#include <gtest/gtest.h>

#include "engine/haptics/recording_haptics.h"
#include "services/vibro.h"
#include "support/engine_fixture.h"

namespace {

class VibroTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Vibro::Reset();
    Advance(1.0f);
  }
  void TearDown() override {
    Vibro::Reset();
    EngineFixture::TearDown();
  }

  // Game time moves on by `seconds` in one frame.
  void Advance(float seconds) {
    while (seconds > 0) {
      const float step = std::min(seconds, 0.25f);
      engine_->Frame(step);
      seconds -= step;
    }
  }

  engine::RecordingHaptics haptics;
  ScopedService<HapticOutput> hapticsScope{haptics};
};

TEST_F(VibroTest, EachStrengthAcceptsOneRequestPerInterval) {
  struct Case {
    float gap;
    size_t pulses;
  };
  for (const Case& c : {Case{0.0f, 1}, Case{0.04f, 1}, Case{0.05f, 2}, Case{0.3f, 2}}) {
    Vibro::Reset();
    haptics.Clear();
    Vibro::Light();
    Advance(c.gap);
    Vibro::Light();
    EXPECT_EQ(haptics.pulses().size(), c.pulses) << "gap " << c.gap;
    Advance(1.0f);
  }
}

TEST_F(VibroTest, StrengthsAreLimitedSeparately) {
  Vibro::Light();
  Vibro::Heavy();
  Vibro::Medium();
  Vibro::Heavy();
  EXPECT_EQ(haptics.pulses(),
            (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact,
                                     HapticKind::MediumImpact}));
}

TEST_F(VibroTest, MuteSilencesAcceptedRequests) {
  Vibro::Mute(true);
  Vibro::Light();
  Vibro::Heavy();
  EXPECT_TRUE(haptics.pulses().empty());
  Vibro::Mute(false);
  Advance(0.05f);
  Vibro::Light();
  EXPECT_EQ(haptics.pulses(), std::vector<HapticKind>{HapticKind::LightImpact});
}

// A later scene starts its game time at 0 again; the last request of the earlier clock must not
// hold the next one back.
TEST_F(VibroTest, AFreshClockIsNotHeldBackByTheLastOne) {
  Advance(3.0f);
  Vibro::Heavy();
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
  Advance(0.5f);
  Vibro::Heavy();
  EXPECT_EQ(haptics.pulses().size(), 2u);
}

}  // namespace
