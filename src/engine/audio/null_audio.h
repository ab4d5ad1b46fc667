// Headless audio: no device. Keeps the timing of every voice on the simulated real-time clock,
// so that is-playing answers as a device would, and records each play in order for tests and
// traces.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudio : public AudioBackend {
 public:
  struct PlayRecord {
    std::string clip;
    float pitch;
    float delay;
    bool loop;
    float time;  // real time of the request (Time::realtimeSinceStartup)
  };

  /// `keepRecord` false: timing only, no record kept (a windowed run without a device would
  /// otherwise grow the record all session).
  explicit NullAudio(bool keepRecord = true) : keepRecord_(keepRecord) {}

  void Play(const VoiceStart& start) override;
  void Stop(uint32_t voice) override { ends_.erase(voice); }
  bool IsPlaying(uint32_t voice) const override;

  /// The most recent plays, oldest first: at most kRecordSize, so a long run keeps a few
  /// hundred kilobytes, not every sound of the session.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  static constexpr size_t kRecordSize = 4096;
  void ClearRecord() { plays_.clear(); }

 private:
  bool keepRecord_;
  std::deque<PlayRecord> plays_;
  std::unordered_map<uint32_t, double> ends_;  // voice -> real time it ends (infinite: looping)
};

}  // namespace engine
