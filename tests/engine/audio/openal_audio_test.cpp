// The OpenAL backend on a loopback device: the test pulls the mix itself, so sound and time only
// move on when it renders. No sound card, no sleeping.
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "engine/core/engine.h"
#include "platform/audio.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// 44100 / 60 is exactly 735 samples a frame, so rendering whole frames loses no time to rounding.
constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60;

// A steady tone at half of full scale, easy to find in the mix.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // 441 Hz at this rate is a period of exactly 100 samples, so even one frame of 735 holds several
  // full waves and their peaks.
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
    clip->samples.push_back(
        static_cast<int16_t>(16384 * std::sin(2 * std::numbers::pi * 441 * i / kRate)));
  return clip;
}

float Peak(const std::vector<float>& x) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

class OpenALAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open_ = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // The loopback functions are an OpenAL extension and are looked up at run time. Skipping in
    // SetUp also keeps the test body from running with null pointers.
    if (!open_ || !render_) GTEST_SKIP() << "this OpenAL has no loopback device";
    OpenWithSources(32);
  }

  void OpenWithSources(int sources) {
    // The old backend owns its device, so it is released before device_ is overwritten with the
    // new one.
    audio_.reset();
    device_ = open_(nullptr);
    ASSERT_NE(device_, nullptr);
    // A zero-terminated list of pairs. Stereo floats are what Run lays its buffer out for, so a
    // change here needs one there too.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 0};
    std::string error;
    // The backend reads its time from now_, so the delays of voices follow the test's clock and
    // not the wall clock.
    audio_ = engine::OpenALAudio::Create(
        device_, attributes, {.sources = sources, .now = [this] { return now_; }}, &error);
    ASSERT_NE(audio_, nullptr) << error;
  }

  // The left channel of `seconds` of mix, polled once a frame as the game does.
  std::vector<float> Run(float seconds) {
    std::vector<float> left;
    for (int f = 0; f < static_cast<int>(std::lround(seconds / kFrame)); ++f) {
      std::vector<float> frame(2 * kRate / 60);
      // The length is in samples per channel: 735 here, for a buffer of 1470 floats with left and
      // right taking turns.
      render_(device_, frame.data(), kRate / 60);
      for (size_t i = 0; i < frame.size(); i += 2) left.push_back(frame[i]);
      // The clock moves on after the sound is rendered and before the poll, so the backend sees
      // mix and time at the same point.
      now_ += kFrame;
      audio_->Poll();
    }
    return left;
  }

  engine::VoiceStart Voice(uint32_t id, std::shared_ptr<const AudioClip> clip) {
    return {.voice = id, .clip = std::move(clip)};
  }

  LPALCLOOPBACKOPENDEVICESOFT open_ = nullptr;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  ALCdevice* device_ = nullptr;  // owned by audio_
  double now_ = 0;
  std::unique_ptr<engine::OpenALAudio> audio_;
};

TEST_F(OpenALAudioTest, PlaysUntilTheClipEndsOrIsStopped) {
  audio_->Play(Voice(1, Tone("short", 0.1f)));
  EXPECT_TRUE(audio_->IsPlaying(1));
  EXPECT_GT(Peak(Run(0.05f)), 0.2f);
  EXPECT_TRUE(audio_->IsPlaying(1));
  // Together with the first 0.05 s this passes the end of the 0.1 s clip; the poll in Run is what
  // lets the backend notice.
  Run(0.1f);
  EXPECT_FALSE(audio_->IsPlaying(1));
  EXPECT_EQ(audio_->busySources(), 0u) << "an ended voice gives its source back";
  EXPECT_EQ(Peak(Run(0.05f)), 0);

  audio_->Play(Voice(2, Tone("long", 2)));
  Run(0.05f);
  audio_->Stop(2);
  EXPECT_FALSE(audio_->IsPlaying(2));
  EXPECT_EQ(Peak(Run(0.05f)), 0);
  audio_->Stop(2);  // again, and an unknown voice: ignored
  audio_->Stop(99);
  EXPECT_FALSE(audio_->IsPlaying(99));
}

TEST_F(OpenALAudioTest, ADelayedVoiceWaitsInRealTimeAndCanBeStoppedWhileWaiting) {
  auto clip = Tone("tone", 0.2f);
  engine::VoiceStart start = Voice(1, clip);
  start.delay = 0.1f;
  audio_->Play(start);
  EXPECT_TRUE(audio_->IsPlaying(1)) << "playing includes the delay";
  // 0.08 s rounds to 5 frames, or 0.083 s, still inside the delay of 0.1 s. The next 6 frames
  // reach past it.
  EXPECT_EQ(Peak(Run(0.08f)), 0);
  EXPECT_GT(Peak(Run(0.1f)), 0.2f);

  start.voice = 2;
  audio_->Play(start);
  audio_->Stop(2);
  EXPECT_FALSE(audio_->IsPlaying(2));
  // Long enough for the first voice, which is still sounding, to finish, and for the stopped one's
  // delay to run out. Any sound after this would come from the second voice.
  Run(0.3f);
  EXPECT_FALSE(audio_->IsPlaying(2)) << "a voice stopped in its delay never starts";
  EXPECT_EQ(Peak(Run(0.05f)), 0);
}

TEST_F(OpenALAudioTest, PitchVolumeAndLoopShapeTheVoice) {
  auto clip = Tone("tone", 0.2f);
  audio_->Play(Voice(1, clip));
  const float full = Peak(Run(0.05f));
  audio_->Stop(1);

  engine::VoiceStart quiet = Voice(2, clip);
  quiet.volume = 0.5f;
  audio_->Play(quiet);
  // Compared as a ratio to the full voice, so any gain the mixer applies to both cancels out.
  EXPECT_NEAR(Peak(Run(0.05f)) / full, 0.5f, 0.05f);
  audio_->Stop(2);

  engine::VoiceStart high = Voice(3, clip);
  high.pitch = 2;
  audio_->Play(high);
  // 0.067 s is 4 frames. At double pitch the 0.2 s clip lasts 0.1 s, so it plays at 0.067 s and is
  // over at 0.133 s; at normal pitch it would still be playing.
  Run(0.067f);
  EXPECT_TRUE(audio_->IsPlaying(3));
  Run(0.067f);
  EXPECT_FALSE(audio_->IsPlaying(3)) << "twice the pitch, half the length";

  engine::VoiceStart loop = Voice(4, clip);
  loop.loop = true;
  audio_->Play(loop);
  EXPECT_GT(Peak(Run(1.0f)), 0.2f);
  EXPECT_TRUE(audio_->IsPlaying(4));
  audio_->Stop(4);
  EXPECT_FALSE(audio_->IsPlaying(4));
}

TEST_F(OpenALAudioTest, VoicesOfOneClipOverlapOnOneBuffer) {
  auto clip = Tone("tone", 0.5f);
  audio_->Play(Voice(1, clip));
  const float one = Peak(Run(0.05f));
  audio_->Play(Voice(2, clip));
  audio_->Play(Voice(3, clip));
  EXPECT_TRUE(audio_->IsPlaying(1) && audio_->IsPlaying(2) && audio_->IsPlaying(3));
  EXPECT_EQ(audio_->busySources(), 3u);
  EXPECT_EQ(audio_->bufferCount(), 1u) << "uploaded once, however often it plays";
  // The first voice is 2205 samples ahead of the others, or 22.05 periods, so all three are nearly
  // in phase and add up instead of cancelling.
  EXPECT_GT(Peak(Run(0.05f)), 1.5f * one) << "the copies sound together";

  // Once a clip is replaced (only the backend still holds it) and silent, its buffer goes.
  audio_->Stop(1);
  audio_->Stop(2);
  audio_->Stop(3);
  // Drops the test's own reference. If the old buffer stayed, the new clip would bring the count
  // to 2.
  clip.reset();
  audio_->Play(Voice(4, Tone("other", 0.1f)));
  EXPECT_EQ(audio_->bufferCount(), 1u);
}

TEST_F(OpenALAudioTest, AFullPoolTakesOverTheOldestOneShotBeforeALoop) {
  OpenWithSources(2);
  auto clip = Tone("tone", 1);
  engine::VoiceStart loop = Voice(1, clip);
  loop.loop = true;
  audio_->Play(loop);
  // A frame between the starts gives each voice a different age. The loop is then the oldest, so
  // taking over by age alone would silence it.
  Run(kFrame);
  audio_->Play(Voice(2, clip));
  Run(kFrame);
  audio_->Play(Voice(3, clip));
  EXPECT_TRUE(audio_->IsPlaying(1)) << "the fire loop keeps its source";
  EXPECT_FALSE(audio_->IsPlaying(2));
  EXPECT_TRUE(audio_->IsPlaying(3));
  EXPECT_EQ(audio_->busySources(), 2u);
}

// No device: one line, then the null backend's timing, so the game's sound logic runs on.
TEST(OpenAudioDevice, WithoutADeviceLogsOnceAndPlaysSilently) {
  // The silent backend keeps time by the engine, so the loop below has to step frames; 12 of them
  // are 0.2 s, past the end of the 0.1 s clip.
  engine::Engine engine;
  LogCapture log;
  std::unique_ptr<engine::AudioBackend> audio = engine::OpenAudioDevice("no such output device");
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(log.Matching("AUDIO: ").size(), 1u);
  EXPECT_NE(log.lines()[0].find("'no such output device'"), std::string::npos) << log.lines()[0];

  audio->Play({.voice = 1, .clip = Tone("tone", 0.1f)});
  EXPECT_TRUE(audio->IsPlaying(1));
  for (int i = 0; i < 12; ++i) {
    audio->Poll();
    engine.Frame(kFrame);
  }
  EXPECT_FALSE(audio->IsPlaying(1));
  EXPECT_EQ(log.lines().size(), 1u) << "silent play logs nothing more";
}

// Without a sound card the libraries under OpenAL print nothing of their own; the game's one
// line says it. Checked in a fresh process, as at a launch: the libraries read their settings
// once per process.
TEST(OpenAudioDevice, OnlyTheGamesOwnLineGoesToTheTerminal) {
  // The test runs its own program again, and this variable marks the child, which only opens the
  // device. Without the early return each child would start another.
  if (std::getenv("RINGFALL_AUDIO_CHILD")) {
    engine::OpenAudioDevice();  // the default device, whatever this machine has
    return;
  }
  TempDir dir;
  const std::string err = (dir / "stderr.txt").string();
  // The program's path is resolved here because /proc/self would mean a different process inside
  // the shell. ALSOFT_LOGLEVEL is removed so that a setting on this machine cannot make OpenAL
  // print.
  const std::string command =
      "env -u ALSOFT_LOGLEVEL RINGFALL_AUDIO_CHILD=1 " +
      std::filesystem::read_symlink("/proc/self/exe").string() +
      " --gtest_filter=OpenAudioDevice.OnlyTheGamesOwnLineGoesToTheTerminal >/dev/null 2>" + err;
  // A nonzero status means the child failed or could not be started, and its error output would
  // then prove nothing.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(err);
  for (std::string line; std::getline(in, line);) {
    // Only the prefixes of the libraries' messages are rejected; the game's own line may be in the
    // file, or no line at all where a device exists.
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
    EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
  }
}

}  // namespace
