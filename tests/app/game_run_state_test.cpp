// What the game keeps beside its scene (switches, the balance, the ad adapter's flags and
// listeners, the stats store, the wall material, the rate limit of haptics) belongs to the run:
// the next run in the process finds it as a new launch would.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_mediation.h"
#include "ads/ox_ads.h"
#include "engine/core/engine.h"
#include "engine/core/run_context.h"
#include "engine/haptics/recording_haptics.h"
#include "platform/haptics.h"
#include "platform/render.h"
#include "playerdata/ox_stats.h"
#include "road/ox_figure_part.h"
#include "screens/ox_ui_proc.h"
#include "services/sounds_man.h"
#include "services/vibro.h"

namespace {

// Each tells what a run finds, then leaves something behind; the next run must find the same.
struct FreshCase {
  const char* name;
  std::string (*run)(engine::Engine& engine);
};

std::string SoundMute(engine::Engine&) {
  const bool seen = SoundsMan::m_sfxMute();
  SoundsMan::m_sfxMute() = true;
  return std::to_string(seen);
}

std::string Balance(engine::Engine&) {
  const float seen = Ox_UIProc::Money();
  Ox_UIProc::Money() = 12.5f;
  return std::to_string(seen);
}

std::string AdAdapterFlags(engine::Engine&) {
  const ADs_Mediation::State& s = ADs_Mediation::state();
  const std::string seen = std::to_string(s._initialized) +
                           std::to_string(static_cast<int>(s._adTypes)) +
                           std::to_string(s._showBanneAuto) + std::to_string(s._bannerCreated);
  Ox_ADs::Init(ADType::Banner, false);
  ADs_Mediation::state()._bannerCreated = true;
  return seen;
}

std::string AdListenersAndPayout(engine::Engine&) {
  static int heard = 0;  // outlives every run, so only a listener left behind can move it
  const int before = heard;
  Ox_ADs::onRewardedShown();
  const std::string seen = std::to_string(heard - before) +
                           std::to_string(static_cast<bool>(Ox_ADs::_RewardedCompleted()));
  Ox_ADs::_AdShown().Add([](bool) { ++heard; });
  Ox_ADs::_RewardedCompleted() = [](int) {};
  return seen;
}

std::string StatsStore(engine::Engine&) {
  const bool seen = Ox_Stats::Instance().HasTempVar("left_behind");
  Ox_Stats::Instance().SetTempVar("left_behind", 1);
  return std::to_string(seen);
}

std::string WallMaterial(engine::Engine&) {
  static float red = 0;  // every call asks for a wall of another colour
  red += 0.25f;
  GameObject* part = CreateObject("Part");
  part->AddComponent<MeshRenderer>();
  part->AddComponent<Ox_FigurePart>()->SetWall({red, 0, 0, 1});
  // The run's first wall makes the material in the colour asked for.
  return std::to_string(part->GetComponent<MeshRenderer>()->sharedMaterial()->color().r == red);
}

std::string HapticsRateLimitAndMute(engine::Engine& engine) {
  engine::RecordingHaptics haptics;
  ScopedService<HapticOutput> installed(haptics);
  engine.Frame(0.25f);  // game time starts at 0 in every engine
  Vibro::Light();
  const std::string seen = std::to_string(haptics.pulses().size());
  Vibro::Mute(true);
  return seen;
}

class GameRunStateFresh : public ::testing::TestWithParam<FreshCase> {
 protected:
  static std::string InRun() {
    engine::RunContext run;
    engine::Engine engine;
    return GetParam().run(engine);
  }
};

TEST_P(GameRunStateFresh, ASecondRunStartsAsTheFirstDid) {
  const std::string first = InRun();
  EXPECT_EQ(InRun(), first);
}

INSTANTIATE_TEST_SUITE_P(
    GameState, GameRunStateFresh,
    ::testing::Values(FreshCase{"SoundMute", &SoundMute}, FreshCase{"Balance", &Balance},
                      FreshCase{"AdAdapterFlags", &AdAdapterFlags},
                      FreshCase{"AdListenersAndPayout", &AdListenersAndPayout},
                      FreshCase{"StatsStore", &StatsStore},
                      FreshCase{"WallMaterial", &WallMaterial},
                      FreshCase{"HapticsRateLimitAndMute", &HapticsRateLimitAndMute}),
    [](const ::testing::TestParamInfo<FreshCase>& param) { return std::string(param.param.name); });

}  // namespace
