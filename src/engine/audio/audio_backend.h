// The device side of audio: mixes the voices that audio sources start. OpenAL in a window, the
// null backend headless.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/service.h"

namespace engine {

/// One play request of a source. Voice ids are unique in the process, whatever the backend.
struct VoiceStart {
  uint32_t voice = 0;
  std::shared_ptr<const AudioClip> clip;  // never null; kept alive while the voice plays
  float pitch = 1;                        // > 0
  float volume = 1;
  float delay = 0;  // seconds of real time before the sound starts
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a voice (after its delay). Returns at once; main thread.
  virtual void Play(const VoiceStart& start) = 0;
  /// Silences the voice; an unknown or ended voice is ignored.
  virtual void Stop(uint32_t voice) = 0;
  /// True from Play, delay included, until the voice ends or is stopped.
  virtual bool IsPlaying(uint32_t voice) const = 0;
  /// Main-thread work once a frame: starts the delayed voices that are due and frees ended
  /// ones. A delayed voice starts at the first poll after its delay. Cost: a look at each voice.
  virtual void Poll() {}
};

}  // namespace engine

template <>
std::unique_ptr<engine::AudioBackend> Service<engine::AudioBackend>::NewHeadless();
