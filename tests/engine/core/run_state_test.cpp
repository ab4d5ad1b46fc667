// What the engine keeps from frame to frame outside a scene (particle seeds, the layer matrix,
// what was already reported): each run finds it as a new launch would, whatever the run before
// it did.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/run_context.h"
#include "engine/remote/remote_settings.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/log_capture.h"

namespace {

// Each plays a small run and tells what it saw; a second run must see the same.
struct FreshCase {
  const char* name;
  std::string (*run)();
};

std::string SparksFly() {
  engine::Engine engine;
  auto* sparks = CreateObject("sparks")->AddComponent<ParticleSystem>();
  sparks->settings = {.burstCount = 3, .rateOverTime = 0, .startSpeed = 2};
  sparks->Play();
  engine.Frame(1.0f / 60.0f);
  std::ostringstream out;
  for (const ParticleSystem::Particle& p : sparks->particles())
    out << p.velocity.x << ' ' << p.velocity.y << ' ' << p.velocity.z << '\n';
  return out.str();
}

std::string LayersNamedAndIgnored() {
  std::ostringstream out;
  out << Physics::NameToLayer("Spare") << Physics::GetIgnoreLayerCollision(12, 0);
  Physics::SetLayerName(12, "Spare");
  Physics::IgnoreLayerCollision(12, 0);
  return out.str();
}

std::string WrongSettingTypeReported() {
  LogCapture log;
  engine::MemoryRemoteSettings remote;
  remote.Deliver({{"lives", std::string("three")}}, true, 200);
  remote.GetInt("lives", 3);
  return std::to_string(log.Matching("'lives'").size());
}

std::string ClipsKnownAndMissing() {
  LogCapture log;
  engine::Engine engine;
  const bool known = Audio::FindClip("this_run") != nullptr;
  auto* source = CreateObject("speaker")->AddComponent<AudioSource>();
  source->clip = "no_such_clip";
  source->PlayDelayed(0);
  Audio::RegisterClip(AudioClip{.name = "this_run"});
  return std::to_string(known) + std::to_string(log.Matching("no_such_clip").size());
}

class RunStateFresh : public ::testing::TestWithParam<FreshCase> {};

TEST_P(RunStateFresh, ASecondRunStartsAsTheFirstDid) {
  auto inRun = [] {
    engine::RunContext run;
    return GetParam().run();
  };
  const std::string first = inRun();
  EXPECT_EQ(inRun(), first);
}

INSTANTIATE_TEST_SUITE_P(
    EngineState, RunStateFresh,
    ::testing::Values(FreshCase{"ParticleSeeds", &SparksFly},
                      FreshCase{"LayerMatrix", &LayersNamedAndIgnored},
                      FreshCase{"RemoteTypeReports", &WrongSettingTypeReported},
                      FreshCase{"Clips", &ClipsKnownAndMissing}),
    [](const ::testing::TestParamInfo<FreshCase>& param) { return std::string(param.param.name); });

}  // namespace
