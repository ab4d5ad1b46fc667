// Audio on an OpenAL device (OpenAL Soft on the desktop, the browser's through emscripten).
// Implements the AudioBackend: play now or after a delay of real time, stop, is-playing, and
// per voice pitch, volume and looping; several voices of one clip overlap. A fixed pool of
// sources mixes the voices; each clip is uploaded into a buffer once, at its first play.
// Sounds are not placed in space: every source sits on the listener.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The output device named `deviceName` (as OpenAL lists it; empty: the system's default)
/// through OpenAL. When there is none or OpenAL fails, one "AUDIO: ..." line and a null
/// backend that keeps the timing of voices but plays nothing. Install the result with
/// Service<AudioBackend>::Install and keep it alive while installed. Main thread.
std::unique_ptr<AudioBackend> OpenAudioDevice(const std::string& deviceName = {});

/// Keeps the libraries beneath OpenAL from printing lines of their own; the platform's OpenAL
/// says how. Once per process, before the device opens.
void QuietAudioLibraries();

class OpenALAudio : public AudioBackend {
 public:
  struct Config {
    int sources = 32;             // voices sounding at once; one more takes over the oldest
    std::function<double()> now;  // seconds of real time; empty: Time::realtimeSinceStartup
  };

  /// Makes and selects a context on `device`, which is owned from here on (closed on failure
  /// too), with `attributes` (0-terminated list, or null). Null with the reason in `error` when
  /// OpenAL refuses. One backend at a time: its context is the process's current one.
  static std::unique_ptr<OpenALAudio> Create(ALCdevice* device, const ALCint* attributes,
                                             Config config, std::string* error);
  ~OpenALAudio() override;
  OpenALAudio(const OpenALAudio&) = delete;
  OpenALAudio& operator=(const OpenALAudio&) = delete;

  void Play(const VoiceStart& start) override;
  void Stop(uint32_t voice) override;
  bool IsPlaying(uint32_t voice) const override;
  void Poll() override;

  /// Clips uploaded so far: one buffer per clip, however often it plays.
  size_t bufferCount() const { return buffers_.size(); }
  /// Sources in use by voices that have started (delayed ones still waiting hold none).
  size_t busySources() const { return sources_.size() - idle_.size(); }

 private:
  struct Voice {
    VoiceStart start;  // keeps the clip alive while the voice lives
    double startAt = 0;
    std::optional<ALuint> source;  // none while waiting for its delay
  };
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the address unique while the buffer lives
    ALuint id = 0;
  };

  OpenALAudio(ALCdevice* device, ALCcontext* context, Config config);
  double Now() const;
  bool Sounding(const Voice& voice) const;
  /// Starts the voice on a source; false (logged) when OpenAL refuses.
  bool Start(Voice& voice);
  std::optional<ALuint> BufferFor(const std::shared_ptr<const AudioClip>& clip);
  ALuint TakeSource();
  void Release(ALuint source);
  /// Frees the sources of voices that have ended.
  void ReapEnded();
  /// Deletes the buffers of clips that were replaced and have no voice left.
  void DropStaleBuffers();
  void CheckDevice();

  ALCdevice* device_;
  ALCcontext* context_;
  Config config_;
  std::vector<ALuint> sources_;
  std::vector<ALuint> idle_;
  std::unordered_map<uint32_t, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  bool canDetectLoss_ = false;
  bool lost_ = false;
  bool reportedFailure_ = false;  // log OpenAL refusing a play once, not at every play
};

}  // namespace engine
