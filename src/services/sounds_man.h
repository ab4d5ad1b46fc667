// SoundsMan: the named sound effects of the game. Each effect is a child object of the sound
// manager carrying one AudioSource; the child's name is the effect's name ("jump", "brick"...).
// An effect may overlap itself and play at a chosen pitch on short-lived copies.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/run_owned.h"
#include "platform/scene.h"

class SoundsMan : public Behaviour<SoundsMan> {
 public:
  /// True: every play and stop request is refused. Callers also write it directly (an ad on
  /// screen, the menu's sound switch, the open shop). The run's: each starts unmuted, and the
  /// stored setting sets it again.
  static bool& m_sfxMute() { return state().m_sfxMute; }

  /// Plays the effect `delay` seconds of real time from now (at once when `delay` <= 0). When
  /// the effect is still playing, a copy plays it again over the first and is destroyed
  /// `delay` + 2 s of game time later. False when muted or the effect is unknown (or its
  /// sound manager has not had its first frame yet). Main thread.
  static bool Play(std::string_view name, float delay = 0);
  /// As Play, always on a copy whose pitch is the effect's base pitch times `pitch` (> 0); the
  /// effect's own source keeps its pitch.
  static bool PlayPitch(std::string_view name, float pitch, float delay = 0);
  /// Stops the effect's own source; copies play on. False when muted (nothing is stopped) or
  /// the effect is unknown.
  static bool Stop(std::string_view name);
  static void MuteSFX(bool mute) { m_sfxMute() = mute; }

  void Awake() override { state()._instance = this; }
  /// Collects the effects: every direct child with an AudioSource, by the child's name.
  void Start() override;
  void OnDestroy() override;

 private:
  struct Effect {
    Ref<AudioSource> source;
    const SoundsMan* owner = nullptr;  // whose child it is: its entries go with it
  };

  /// A copy of the effect's object under the sound manager, destroyed `delay` + 2 s later.
  static AudioSource* Copy(const AudioSource& source, float delay);
  static void StartSound(std::string_view name, AudioSource& source, float delay);

  struct State {
    bool m_sfxMute = false;
    std::map<std::string, Effect, std::less<>> m_clips;
    SoundsMan* _instance = nullptr;
  };
  static State& state() { return RunOwned<State>::Get(); }
};
