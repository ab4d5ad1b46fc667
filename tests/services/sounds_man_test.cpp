// SoundsMan on the null audio device: which source plays, at which pitch and delay, when a copy
// is made and how long it lives, and what mute refuses.
#include <gtest/gtest.h>

#include "engine/audio/null_audio.h"
#include "engine/trace/trace_file.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/scene.h"
#include "services/sounds_man.h"
#include "support/engine_fixture.h"

namespace {

AudioClip SilentClip(const char* name, float seconds) {
  AudioClip clip;
  clip.name = name;
  clip.samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate)), 0);
  return clip;
}

// A sound manager with three effects: "jump" (0.5 s), "brick" (base pitch 0.8) and a looping
// "fire_loop".
class SoundsManTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SoundsMan::m_sfxMute() = false;
    Audio::RegisterClip(SilentClip("test_jump", 0.5f));
    Audio::RegisterClip(SilentClip("test_brick", 0.3f));
    Audio::RegisterClip(SilentClip("test_fire_loop", 0.5f));
    sounds = CreateObject("Sounds");
    sounds->AddComponent<SoundsMan>();
    jump = AddEffect("jump", "test_jump");
    brick = AddEffect("brick", "test_brick");
    brick->pitch = 0.8f;
    fireLoop = AddEffect("fire_loop", "test_fire_loop");
    fireLoop->loop = true;
  }
  void TearDown() override {
    SoundsMan::m_sfxMute() = false;
    EngineFixture::TearDown();
  }

  AudioSource* AddEffect(const char* name, const char* clip) {
    auto* source = CreateObject(name, sounds)->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  // The copies made for overlapping and pitched plays, in the order made.
  std::vector<AudioSource*> Copies() const {
    std::vector<AudioSource*> copies;
    for (size_t i = 3; i < sounds->childCount(); ++i)
      copies.push_back(sounds->child(i)->GetComponent<AudioSource>());
    return copies;
  }

  engine::NullAudio audio;
  ScopedService<engine::AudioBackend> audioScope{audio};
  GameObject* sounds = nullptr;
  AudioSource* jump = nullptr;
  AudioSource* brick = nullptr;
  AudioSource* fireLoop = nullptr;
};

TEST_F(SoundsManTest, RefusesUnknownNamesAndEverythingBeforeItsFirstFrame) {
  EXPECT_FALSE(SoundsMan::Play("jump")) << "the effects are collected at the first frame";
  StepFrames(1);
  EXPECT_FALSE(SoundsMan::Play("no_such_effect"));
  EXPECT_FALSE(SoundsMan::PlayPitch("no_such_effect", 1.2f));
  EXPECT_FALSE(SoundsMan::Stop("no_such_effect"));
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_TRUE(Copies().empty());
}

// The effect's own source serves while it is silent; while it plays, each further play goes to
// a copy that is destroyed delay + 2 s later.
TEST_F(SoundsManTest, PlayOverlapsItselfOnCopiesThatGoAfterDelayPlusTwoSeconds) {
  StepFrames(1);
  ASSERT_TRUE(SoundsMan::Play("jump"));
  EXPECT_TRUE(jump->isPlaying());
  EXPECT_TRUE(Copies().empty()) << "a silent effect plays on its own source";

  ASSERT_TRUE(SoundsMan::Play("jump", 0.1f));
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_TRUE(Copies()[0]->isPlaying());
  ASSERT_EQ(audio.plays().size(), 2u);
  EXPECT_EQ(audio.plays()[1].clip, "test_jump");
  EXPECT_FLOAT_EQ(audio.plays()[1].delay, 0.1f);

  StepSeconds(0.7f);  // the effect has ended: its own source serves again
  ASSERT_TRUE(SoundsMan::Play("jump"));
  EXPECT_EQ(Copies().size(), 1u);

  StepSeconds(1.3f);  // 2.0 s after the copy was made
  EXPECT_EQ(Copies().size(), 1u) << "the copy lives delay + 2 s";
  StepSeconds(0.2f);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(SoundsManTest, PlayPitchAlwaysUsesACopyAtBasePitchTimesTheFactor) {
  StepFrames(1);
  ASSERT_TRUE(SoundsMan::PlayPitch("brick", 1.3f));
  ASSERT_TRUE(SoundsMan::PlayPitch("brick", 1.36f, 0.25f));

  ASSERT_EQ(audio.plays().size(), 2u);
  EXPECT_FLOAT_EQ(audio.plays()[0].pitch, 0.8f * 1.3f);
  EXPECT_FLOAT_EQ(audio.plays()[0].delay, 0);
  EXPECT_FLOAT_EQ(audio.plays()[1].pitch, 0.8f * 1.36f);
  EXPECT_FLOAT_EQ(audio.plays()[1].delay, 0.25f);
  EXPECT_EQ(Copies().size(), 2u);
  EXPECT_FALSE(brick->isPlaying()) << "the effect's own source is never played by PlayPitch";
  EXPECT_FLOAT_EQ(brick->pitch, 0.8f) << "nor re-pitched";

  StepSeconds(2.1f);
  EXPECT_EQ(Copies().size(), 1u) << "the undelayed copy went after 2 s, the other waits 2.25 s";
  StepSeconds(0.2f);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(SoundsManTest, StopSilencesTheOwnSourceOnlyAndIsRefusedWhileMuted) {
  StepFrames(1);
  ASSERT_TRUE(SoundsMan::Play("fire_loop", 0.2f));
  ASSERT_TRUE(SoundsMan::Play("fire_loop", 0.2f));  // still waiting: overlaps on a copy
  ASSERT_EQ(Copies().size(), 1u);
  AudioSource* copy = Copies()[0];

  EXPECT_TRUE(SoundsMan::Stop("fire_loop"));
  EXPECT_FALSE(fireLoop->isPlaying());
  EXPECT_TRUE(copy->isPlaying()) << "copies are not stopped";

  // Fire mode ends while an ad has muted the sound: the loop goes on.
  ASSERT_TRUE(SoundsMan::Play("fire_loop"));
  SoundsMan::MuteSFX(true);
  EXPECT_FALSE(SoundsMan::Stop("fire_loop"));
  EXPECT_TRUE(fireLoop->isPlaying());

  const size_t played = audio.plays().size();
  EXPECT_FALSE(SoundsMan::Play("jump"));
  EXPECT_FALSE(SoundsMan::PlayPitch("brick", 1.2f));
  EXPECT_EQ(audio.plays().size(), played) << "nothing plays while muted";

  SoundsMan::m_sfxMute() = false;  // callers also write the flag directly
  EXPECT_TRUE(SoundsMan::Stop("fire_loop"));
  EXPECT_FALSE(fireLoop->isPlaying());
}

// The trace shows the effect's name, the pitch heard and the delay of every play started.
TEST_F(SoundsManTest, EveryStartedPlayIsTraced) {
  StepFrames(1);
  ASSERT_TRUE(engine::OpenTrace(dataDir_ / "trace.jsonl"));
  SoundsMan::Play("jump", 0.1f);
  SoundsMan::PlayPitch("brick", 1.3f);
  SoundsMan::MuteSFX(true);
  SoundsMan::Play("jump");
  engine::CloseTrace();

  Result<std::string> trace = Files::ReadTextFile(dataDir_ / "trace.jsonl");
  ASSERT_TRUE(trace) << trace.error;
  EXPECT_EQ(*trace,
            "{\"t\":0.017,\"kind\":\"sound\",\"name\":\"jump\",\"pitch\":1.0,\"delay\":0.1}\n"
            "{\"t\":0.017,\"kind\":\"sound\",\"name\":\"brick\",\"pitch\":1.04,\"delay\":0.0}\n");
}

// A new scene's sound manager collects its own effects; the old scene's are forgotten.
TEST_F(SoundsManTest, EffectsGoWithTheirSoundManager) {
  StepFrames(1);
  Destroy(sounds);
  StepFrames(1);
  EXPECT_FALSE(SoundsMan::Play("jump"));
  EXPECT_TRUE(audio.plays().empty());
}

}  // namespace
