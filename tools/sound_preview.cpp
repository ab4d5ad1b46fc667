// The game's sound effects without the game: renders the recipes of data/sound_synth.json and
// plays them one after another on the audio device (OpenAL), or writes them as WAV files for a
// sound editor.
//
//   sound_preview [--wav DIR] [NAME...]     (no NAME: every effect)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "engine/audio/synth/synth_bank.h"
#include "platform/files.h"

namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
void Put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);  // WAV is little-endian
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
  out.write("RIFF", 4);
  Put<uint32_t>(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1);  // PCM
  Put<uint16_t>(out, 1);  // mono
  Put<uint32_t>(out, static_cast<uint32_t>(clip.sampleRate));
  Put<uint32_t>(out, static_cast<uint32_t>(clip.sampleRate * sizeof(int16_t)));
  Put<uint16_t>(out, sizeof(int16_t));
  Put<uint16_t>(out, 16);
  out.write("data", 4);
  Put<uint32_t>(out, bytes);
  out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
  return static_cast<bool>(out);
}

// Plays the clip to its end; a loop for two rounds.
void Play(engine::OpenALAudio& audio, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  static uint32_t voice = 0;
  audio.Play({.voice = ++voice, .clip = clip, .loop = loop});
  const double end = Seconds() + 2 * clip->length() + 0.3;
  while (audio.IsPlaying(voice) && Seconds() < end) {
    audio.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio.Stop(voice);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path wavDir;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--wav") == 0 && i + 1 < argc)
      wavDir = argv[++i];
    else
      names.push_back(argv[i]);
  }

  // Initialise: the clips, then the device.
  Result<Json> doc = LoadContent(content::kSoundSynth);
  Result<engine::synth::SynthBank> bank =
      doc ? engine::synth::ReadSynthBank(*doc, "sound_synth.json")
          : Result<engine::synth::SynthBank>::Fail(doc.error);
  if (!bank) {
    std::fprintf(stderr, "sound_preview: %s\n", bank.error.c_str());
    return 2;
  }
  for (const std::string& error : bank->errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (names.empty())
    for (const auto& patch : bank->sounds) names.push_back(patch.name);

  std::unique_ptr<engine::OpenALAudio> audio;
  if (wavDir.empty()) {
    std::string error;
    if (ALCdevice* device = alcOpenDevice(nullptr))
      audio = engine::OpenALAudio::Create(device, nullptr, {.now = Seconds}, &error);
    if (!audio) {
      std::fprintf(stderr, "sound_preview: no audio device; try --wav DIR\n");
      return 1;
    }
  }

  // Loop: one effect after another.
  int missing = 0;
  for (const std::string& name : names) {
    const auto patch = std::find_if(bank->sounds.begin(), bank->sounds.end(),
                                    [&](const auto& p) { return p.name == name; });
    if (patch == bank->sounds.end() || !Files::IsSafeName(name)) {
      std::fprintf(stderr, "sound_preview: no effect named '%s'\n", name.c_str());
      ++missing;
      continue;
    }
    auto clip =
        std::make_shared<const AudioClip>(engine::synth::MakeClip(*patch, bank->sampleRate));
    std::printf("%-12s %.2f s\n", name.c_str(), clip->length());
    if (!audio) {
      const std::filesystem::path path = wavDir / (name + ".wav");
      if (!WriteWav(path, *clip)) {
        std::fprintf(stderr, "sound_preview: cannot write %s\n", path.c_str());
        return 1;
      }
      continue;
    }
    Play(*audio, clip, patch->loopCrossfade > 0);
  }

  // Shut down: the device closes with the backend.
  audio.reset();
  return missing ? 2 : 0;
}
