/*
 * Connects audio sources to the audio backend by way of a library of clips by name. PlayDelayed
 * looks the clip up, numbers a new voice and hands a complete request to the backend; the source
 * keeps only the voice id, which Stop and isPlaying pass on. The library and the numbering are
 * shared by all sources and start afresh each run.
 */
#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/audio_backend.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/run_state.h"

namespace {

struct ClipLibrary {
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
  std::unordered_set<std::string> reportedMissing;  // log a missing clip once, not every play
};

ClipLibrary& Library() {
  static ClipLibrary library;
  return library;
}

// Each run makes its own clips, and tells in its own log what was missing.
[[maybe_unused]] const bool kReset = RunState::ResetEachRun([] { Library() = {}; });

uint32_t lastVoice = 0;
// Voices are numbered from the run's start, so two runs play under the same numbers.
[[maybe_unused]] const bool kResetVoices = RunState::ResetEachRun([] { lastVoice = 0; });

// Counts up before returning, so the first voice is 1 and 0 stays free to mean that a source has
// no voice.
uint32_t NextVoice() {
  return ++lastVoice;
}

}  // namespace

namespace Audio {

void RegisterClip(AudioClip clip) {
  std::string name = clip.name;
  // Replaces the map's pointer, not the clip behind it, so a voice already playing the old clip
  // keeps it alive.
  Library().clips[name] = std::make_shared<const AudioClip>(std::move(clip));
  Library().reportedMissing.erase(name);
}

std::shared_ptr<const AudioClip> FindClip(std::string_view name) {
  auto& clips = Library().clips;
  auto it = clips.find(std::string(name));
  return it == clips.end() ? nullptr : it->second;
}

}  // namespace Audio

AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::PlayDelayed(float delay) {
  // Comes before the lookup, so a source has at most one voice, and asking for a missing clip
  // still silences the previous sound.
  Stop();
  auto found = Audio::FindClip(clip);
  if (!found) {
    if (Library().reportedMissing.insert(clip).second)
      LogWarning("AUDIO", "no clip named '" + clip + "'; the source stays silent");
    return;
  }
  assert(pitch > 0 && "an audio source's pitch must be positive");
  engine::VoiceStart start;
  start.voice = NextVoice();
  start.clip = std::move(found);
  // Where asserts are compiled out, this keeps a zero or negative pitch from reaching the backend,
  // which may divide by it.
  start.pitch = std::max(pitch, 0.01f);
  start.volume = std::clamp(volume, 0.0f, 1.0f);
  start.delay = std::max(delay, 0.0f);
  start.loop = loop;
  voice_.value = start.voice;
  Service<engine::AudioBackend>::Get().Play(start);
}

void AudioSource::Stop() {
  if (voice_.value == 0) return;
  Service<engine::AudioBackend>::Get().Stop(voice_.value);
  voice_.value = 0;
}

bool AudioSource::isPlaying() const {
  return voice_.value != 0 && Service<engine::AudioBackend>::Get().IsPlaying(voice_.value);
}
