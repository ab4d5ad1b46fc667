// Every content file in data/: what reads it, and what a bad or missing one does to the game.
// Each loader takes its file from here, so the README's list and the loaders cannot drift apart.
#pragma once

#include <string_view>

#include "platform/json.h"
#include "platform/result.h"

enum class ContentPolicy {
  /// Missing, malformed or out of range, the file stops the game at start with a message naming
  /// the file and the place (exit code 2): play cannot be built without it.
  Stop,
  /// The fault is logged as a warning and the game plays on with `fallback`.
  Warn,
};

struct ContentFile {
  std::string_view name;    // in the content folder
  std::string_view readBy;  // the loader, and what it takes from the file
  ContentPolicy policy;
  /// What a file that warns leaves the game playing with.
  std::string_view fallback = {};
  /// A missing file is no fault at all (said nothing of): the built-in records serve.
  bool mayBeMissing = false;
};

namespace content {

using enum ContentPolicy;

inline constexpr ContentFile kRoad{"road.json", "LoadSceneContent: road settings by level", Stop};
inline constexpr ContentFile kPalettes{"palettes.json", "LoadSceneContent: colour palettes", Stop};
inline constexpr ContentFile kShapes{"shapes.json", "LoadSceneContent: ring shapes", Stop};
inline constexpr ContentFile kBall{"ball.json", "LoadSceneContent: the ball, skins, fire meter",
                                   Stop};
inline constexpr ContentFile kScene{"scene.json", "LoadSceneContent: camera, finish, pole", Stop};
inline constexpr ContentFile kSounds{"sounds.json", "LoadSceneContent: sound sources", Stop};
inline constexpr ContentFile kUiLayout{"ui_layout.json", "UiContent::Load: layout, colours", Stop};
inline constexpr ContentFile kTexts{"texts.json", "UiContent::Load: texts", Stop};
inline constexpr ContentFile kShop{"shop.json", "UiContent::Load: the shop grid", Stop};
inline constexpr ContentFile kBackgrounds{"backgrounds.json", "AssembleBackground", Stop};
inline constexpr ContentFile kFreeCamera{"free_camera.json", "AssembleFreeCamera", Stop};
inline constexpr ContentFile kLevels{"levels.json", "RoadConfig::LoadJSON", Warn,
                                     "the level table stays as it was", true};
inline constexpr ContentFile kSkinUnlocks{"skin_unlocks.json", "LoadSkinUnlockRules", Warn,
                                          "every skin but the first stays locked"};
inline constexpr ContentFile kSoundSynth{"sound_synth.json", "engine::synth::AddSynthClipSteps",
                                         Warn, "no sound effects this run"};
inline constexpr ContentFile kQuality{"quality.json", "engine::QualityLevels", Warn,
                                      "drawing at one full-quality level"};
inline constexpr ContentFile kSettings{
    "settings.json",
    "ReadAdSettings, RunServices (package id), engine::ConfiguredRemoteSettingsSource", Warn,
    "no ad keys, store page or remote settings URL"};

inline constexpr const ContentFile* kAll[] = {
    &kRoad,        &kPalettes,   &kShapes,  &kBall,        &kScene,      &kSounds,
    &kUiLayout,    &kTexts,      &kShop,    &kBackgrounds, &kFreeCamera, &kLevels,
    &kSkinUnlocks, &kSoundSynth, &kQuality, &kSettings,
};

}  // namespace content

/// The file's document, or why it cannot be read (its path and the place; notFound when absent).
Result<Json> LoadContent(const ContentFile& file);
/// Logs a fault of a file that warns, under the reader's `tag`, with what the game plays on with.
void WarnContent(std::string_view tag, const ContentFile& file, std::string_view fault);
