/*
 * Plays voices on an OpenAL device, falling back to the silent backend when none can be used. The
 * constructor makes a limited pool of sources; a sounding voice holds one of them, a delayed voice
 * none until Poll finds it due. Start joins the clip's cached buffer to a source from TakeSource,
 * and Release puts the source back on the idle list. Poll frees ended voices before it starts due
 * ones, so that new sounds find free sources before they have to cut off others.
 */
#include "engine/audio/openal_audio.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// A browser's OpenAL has no extension header and never reports ALC_EXT_disconnect.
#define ALC_CONNECTED 0x313
#endif

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "engine/audio/null_audio.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

namespace {
std::string AlErrorText(ALenum error) {
  const ALchar* text = alGetString(error);
  return text ? text : "error " + std::to_string(error);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioDevice(const std::string& deviceName) {
  QuietAudioLibraries();
  const std::string which = deviceName.empty() ? "the default device" : "'" + deviceName + "'";
  // A null name asks OpenAL for its default device.
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  std::string error;
  std::unique_ptr<OpenALAudio> audio;
  if (!device)
    error = "cannot open " + which;
  else
    audio = OpenALAudio::Create(device, nullptr, {}, &error);
  if (!audio) {
    LogWarning("AUDIO", "no sound output (" + error + "); the game plays silently");
    return std::make_unique<NullAudio>(/*keepRecord=*/false);
  }
  return audio;
}

// Takes ownership of `device` whatever the result: a failure closes it too, so the caller must not
// use or close it afterwards.
std::unique_ptr<OpenALAudio> OpenALAudio::Create(ALCdevice* device, const ALCint* attributes,
                                                 Config config, std::string* error) {
  assert(device && "Create needs an open device");
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (error) *error = "the device refused a context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenALAudio> audio(new OpenALAudio(device, context, std::move(config)));
  if (audio->sources_.empty()) {
    if (error) *error = "the device gives no sources";
    // The object already owns the context and the device here, so its destructor closes both.
    return nullptr;
  }
  return audio;
}

OpenALAudio::OpenALAudio(ALCdevice* device, ALCcontext* context, Config config)
    : device_(device), context_(context), config_(std::move(config)) {
  // Every voice is heard as it is, whatever the listener's place.
  alDistanceModel(AL_NONE);
  // OpenAL holds an error until it is read; clearing it keeps an earlier one from ending the loop
  // below at its first source.
  alGetError();
  for (int i = 0; i < config_.sources; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // the device's limit: make do with fewer
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    sources_.push_back(source);
  }
  idle_ = sources_;
  // The connected state may only be queried where the device has this extension, so CheckDevice
  // does nothing without it.
  canDetectLoss_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
}

OpenALAudio::~OpenALAudio() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source. The context must be current for both, so it is released only after them.
  for (ALuint source : sources_) alSourceStop(source);
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

double OpenALAudio::Now() const {
  return config_.now ? config_.now() : Time::realtimeSinceStartup();
}

void OpenALAudio::Play(const VoiceStart& start) {
  assert(start.clip && "a voice needs its clip");
  if (!start.clip || start.clip->samples.empty()) return;
  // The start time also serves as the voice's age when TakeSource looks for one to cut off.
  Voice voice{.start = start, .startAt = Now() + std::max(start.delay, 0.0f), .source = {}};
  // A voice without delay sounds within this call and is kept only if it started; a delayed one is
  // stored without a source for Poll.
  if (start.delay <= 0 && !Start(voice)) return;
  voices_[start.voice] = std::move(voice);
}

void OpenALAudio::Stop(uint32_t voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (it->second.source) Release(*it->second.source);
  voices_.erase(it);
}

bool OpenALAudio::IsPlaying(uint32_t voice) const {
  auto it = voices_.find(voice);
  // A voice without a source is still waiting out its delay and counts as playing. An ended voice
  // answers false even before Poll removes it.
  return it != voices_.end() && (!it->second.source || Sounding(it->second));
}

void OpenALAudio::Poll() {
  CheckDevice();
  ReapEnded();
  // In the order they were asked for; starting one may take over a source of another.
  std::vector<uint32_t> due;
  const double now = Now();
  for (const auto& [id, voice] : voices_)
    if (!voice.source && voice.startAt <= now) due.push_back(id);
  // The map has no order of its own, and ids grow with each request, so sorting them restores the
  // order of the requests.
  std::sort(due.begin(), due.end());
  for (uint32_t id : due) {
    // Still present: starting another voice may erase entries, but only ones that hold a source,
    // and this one has none yet.
    auto it = voices_.find(id);
    if (!Start(it->second)) voices_.erase(it);
  }
}

bool OpenALAudio::Sounding(const Voice& voice) const {
  // The initial value makes a failed query count as ended.
  ALint state = AL_STOPPED;
  alGetSourcei(*voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Returns false with no source held when the buffer or the playback fails; the caller then drops
// the voice.
bool OpenALAudio::Start(Voice& voice) {
  const VoiceStart& start = voice.start;
  std::optional<ALuint> buffer = BufferFor(start.clip);
  if (!buffer) return false;
  const ALuint source = TakeSource();
  alGetError();
  alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
  alSourcef(source, AL_PITCH, start.pitch);
  alSourcef(source, AL_GAIN, start.volume);
  alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    if (!std::exchange(reportedFailure_, true))
      LogWarning("AUDIO", "cannot play '" + start.clip->name + "': " + AlErrorText(error));
    Release(source);
    return false;
  }
  voice.source = source;
  return true;
}

std::optional<ALuint> OpenALAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  // Keyed by the clip's address, which cannot be reused by another clip while the entry holds a
  // reference to this one.
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
  // Runs only when a new clip needs a buffer, so replaced clips are freed then and not every
  // frame.
  DropStaleBuffers();
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() == AL_NO_ERROR)
    alBufferData(id, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    if (!std::exchange(reportedFailure_, true))
      LogWarning("AUDIO", "cannot load '" + clip->name + "': " + AlErrorText(error));
    alDeleteBuffers(1, &id);
    return std::nullopt;
  }
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

// Needs at least one source in the pool, which Create ensures. The voice being started holds no
// source yet, so it cannot be the one cut off.
ALuint OpenALAudio::TakeSource() {
  if (idle_.empty()) ReapEnded();
  if (idle_.empty()) {
    // Take over the oldest voice; a loop only when nothing else sounds.
    auto oldest = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (!it->second.source) continue;
      // False sorts before true, so a one-shot started at 9 seconds is taken before a loop started
      // at 2; among equals the earlier start goes first.
      const auto key = [](const Voice& v) { return std::pair{v.start.loop, v.startAt}; };
      if (oldest == voices_.end() || key(it->second) < key(oldest->second)) oldest = it;
    }
    assert(oldest != voices_.end() && "every busy source belongs to a voice");
    Release(*oldest->second.source);
    voices_.erase(oldest);
  }
  const ALuint source = idle_.back();
  idle_.pop_back();
  return source;
}

void OpenALAudio::Release(ALuint source) {
  alSourceStop(source);
  // Detaching the buffer lets DropStaleBuffers delete it later; OpenAL would refuse while it is
  // attached.
  alSourcei(source, AL_BUFFER, 0);
  idle_.push_back(source);
}

void OpenALAudio::ReapEnded() {
  std::erase_if(voices_, [this](const auto& entry) {
    const Voice& voice = entry.second;
    // A delayed voice has nothing to end yet and must be kept until it is due.
    if (!voice.source || Sounding(voice)) return false;
    Release(*voice.source);
    return true;
  });
}

void OpenALAudio::DropStaleBuffers() {
  // Voices hold their clips, and the clip library holds every current one: a buffer whose clip
  // only we still hold belongs to a replaced clip that nothing plays.
  std::erase_if(buffers_, [](auto& entry) {
    if (entry.second.clip.use_count() > 1) return false;
    alDeleteBuffers(1, &entry.second.id);
    return true;
  });
}

void OpenALAudio::CheckDevice() {
  // Once the loss is noted the device is not asked again, so the warning appears once.
  if (!canDetectLoss_ || lost_) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  if (connected == ALC_TRUE) return;
  lost_ = true;
  LogWarning("AUDIO", "the sound output was lost; the game plays on silently");
}

}  // namespace engine
