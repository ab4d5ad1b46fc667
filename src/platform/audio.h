// Sound: clips made in code and registered by name, and the audio sources on scene objects that
// play them. Sources hold their settings so that game code and tests can read them headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component_copy.h"
#include "platform/scene.h"

/// Mono 16-bit PCM of one sound. Immutable once registered.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;

  /// Seconds at pitch 1.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.0f;
  }
};

namespace Audio {
/// Adds the clip under its name, replacing one of the same name (sounds already playing keep the
/// old samples). Main thread; cost: a move.
void RegisterClip(AudioClip clip);
/// The clip registered under `name`, or null.
std::shared_ptr<const AudioClip> FindClip(std::string_view name);
}  // namespace Audio

/// One sound channel on a scene object, playing the clip named `clip`.
class AudioSource : public Behaviour<AudioSource> {
 public:
  std::string clip;  // name of a registered clip, looked up at each play
  float pitch = 1;   // playback rate, > 0; the sound lasts length / pitch
  float volume = 1;  // 0..1
  bool loop = false;

  AudioSource() = default;
  AudioSource(const AudioSource&) = default;  // settings only: a copy starts silent
  ~AudioSource() override;

  /// Starts the clip now, cutting off this source's previous sound. An unknown clip is logged
  /// and nothing plays. Main thread; cost: a name lookup.
  void Play() { PlayDelayed(0); }
  /// Starts the clip `delay` seconds of real time from now (unscaled: the time scale does not
  /// hold it back); otherwise as Play.
  void PlayDelayed(float delay);
  /// Silences this source's sound, also one still waiting for its delay.
  void Stop();
  /// True from Play (including the delay) until the sound ends or is stopped; a looping sound
  /// plays until stopped.
  bool isPlaying() const;

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  NotCopied<uint32_t> voice_;  // the backend's voice of the last play; 0: none
};
