// A run's start makes the game's sound effects before the scene can play one, headless as in
// a window: the null device then times every effect by its real clip, and nothing is logged.
#include <gtest/gtest.h>

#include <string>

#include "app/run_services.h"
#include "platform/audio.h"
#include "platform/content_files.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

class RunServicesAudio : public EngineFixture {};

TEST_F(RunServicesAudio, EveryEffectOfTheSceneHasItsClipAndPlaysForItsLength) {
  LogCapture log;
  app::RunServices services({.headless = true});
  StartSteps steps;
  app::RunServices::AddSoundSteps(steps);
  ASSERT_TRUE(steps.RunAll());
  Result<Json> effects = LoadContent(content::kSounds);
  ASSERT_TRUE(effects && effects->is_array());
  for (const Json& effect : *effects) {
    const std::string name = effect["name"].get<std::string>();
    SCOPED_TRACE(name);
    std::shared_ptr<const AudioClip> clip = Audio::FindClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.02f);

    auto* source = CreateObject(name)->AddComponent<AudioSource>();
    source->clip = name;
    source->loop = effect.value("loop", false);
    source->Play();
    StepSeconds(clip->length() - 0.02f);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.05f);
    EXPECT_EQ(source->isPlaying(), source->loop) << "a loop plays on, a one-shot has ended";
    source->Stop();
  }
  EXPECT_TRUE(log.Matching("AUDIO").empty()) << log.Matching("AUDIO").front();
}

}  // namespace
