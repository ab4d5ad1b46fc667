/*
 * Keeps a map from effect name to audio source, shared by the static calls and filled by the
 * scene's sound manager in Start. Play, PlayPitch and Stop look the name up there and refuse when
 * muted or when nothing is found. An effect that must overlap or change pitch goes through Copy,
 * and both play calls end in StartSound, which starts the source and traces it.
 */
#include "services/sounds_man.h"

#include <cassert>

#include "platform/json.h"
#include "platform/trace.h"

namespace {

// Long enough for any of the effects; a copy is cut off after it.
constexpr float kCopyLifetime = 2.0f;

}  // namespace

void SoundsMan::Start() {
  GameObject* self = gameObject();
  for (size_t i = 0; i < self->childCount(); ++i) {
    GameObject* child = self->child(i);
    // Of two children with the same name the later one replaces the earlier. A newer manager's
    // entries likewise take over the name and its ownership.
    if (auto* source = child->GetComponent<AudioSource>())
      state().m_clips[child->name()] = {Ref<AudioSource>(source), this};
  }
}

void SoundsMan::OnDestroy() {
  // The references would outlive the scene; a new sound manager collects its own.
  std::erase_if(state().m_clips, [this](const auto& entry) { return entry.second.owner == this; });
  // A newer manager may already have registered itself in Awake; its registration must stay.
  if (state()._instance == this) state()._instance = nullptr;
}

AudioSource* SoundsMan::Copy(const AudioSource& source, float delay) {
  GameObject* original = source.gameObject();
  SoundsMan* manager = state()._instance;
  GameObject* home = manager ? manager->gameObject() : original->parent();
  GameObject* copy = Instantiate(original, home);
  // The delay is added so that a late sound still gets its full time: a delay of 0.5 s destroys
  // the copy after 2.5 s.
  Destroy(copy, delay + kCopyLifetime);
  return copy->GetComponent<AudioSource>();
}

void SoundsMan::StartSound(std::string_view name, AudioSource& source, float delay) {
  if (delay > 0)
    source.PlayDelayed(delay);
  else
    source.Play();
  if (Trace::enabled())
    Trace::Record("sound", {{"name", std::string(name)},
                            {"pitch", json_detail::NumberFromFloat(source.pitch)},
                            {"delay", json_detail::NumberFromFloat(delay > 0 ? delay : 0)}});
}

bool SoundsMan::Play(std::string_view name, float delay) {
  if (m_sfxMute()) return false;
  const auto& clips = state().m_clips;
  auto it = clips.find(name);
  if (it == clips.end() || !it->second.source) return false;
  AudioSource* source = it->second.source.get();
  if (source->isPlaying()) source = Copy(*source, delay);
  StartSound(name, *source, delay);
  return true;
}

bool SoundsMan::PlayPitch(std::string_view name, float pitch, float delay) {
  assert(pitch > 0 && "PlayPitch: the pitch factor must be positive");
  // Written as !(pitch > 0) so that NaN is refused too, also in builds without asserts.
  if (m_sfxMute() || !(pitch > 0)) return false;
  const auto& clips = state().m_clips;
  auto it = clips.find(name);
  if (it == clips.end() || !it->second.source) return false;
  AudioSource* copy = Copy(*it->second.source, delay);
  copy->pitch *= pitch;
  StartSound(name, *copy, delay);
  return true;
}

bool SoundsMan::Stop(std::string_view name) {
  if (m_sfxMute()) return false;
  const auto& clips = state().m_clips;
  auto it = clips.find(name);
  if (it == clips.end() || !it->second.source) return false;
  AudioSource* source = it->second.source.get();
  // True means the effect is known, even if it was silent.
  if (source->isPlaying()) source->Stop();
  return true;
}
