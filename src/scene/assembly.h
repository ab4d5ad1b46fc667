// The pieces of the game scene, each built from its content and wired by BuildDefaultScene.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/start_steps.h"
#include "scene/scene_content.h"

class RoadBuilder;
class Ox_BallMover;
class Ox_UIProc;
class Ox_Game;
class RunMoments;

namespace scene_layers {
/// Names the layers and sets which of them touch.
void Configure();
}  // namespace scene_layers

/// The catalogues of shapes and palettes, the road builder with its spinning root, the pole
/// and the finish template.
RoadBuilder* AssembleRoad(const SceneContent& content);
/// The ball with its body, collider, mover, particle systems, ink emitter and skin catalogue.
Ox_BallMover* AssembleBall(const SceneContent& content);
/// The crash's and the finish's looks on the game object, shaking `eye`.
RunMoments* AssembleRunMoments(const SceneContent& content, GameObject* game, GameObject* eye);
/// The background behind the road as a child of `camera`: a sprite with the gradient material,
/// its colours (Ox_BGColor) and its pictures painted from backgrounds.json (BackgroundRandom).
/// Returns why the content is unusable, or empty.
std::string AssembleBackground(GameObject* camera);
/// The free test camera (inactive) and, on `runCamera`'s object, the switch whose key
/// free_camera.json names. Returns why the file is unusable, or empty.
std::string AssembleFreeCamera(GameObject* runCamera);
/// The canvas with the screen controller, the in-run display, the press area and the windows,
/// laid out from ui_layout.json, texts.json and shop.json; the last step puts the screen
/// controller in `*ui`. As steps, about a window each; a step fails with why the content is
/// unusable.
void AddScreenSteps(StartSteps& steps, Ox_Game* game, Ox_UIProc** ui);
/// Connects the screens, the skins and the ads to what `game` announces.
void WireRun(Ox_Game* game, Ox_UIProc* ui);
/// The second network's scripts and, on the UI `canvas`, the strip that covers the mediation
/// banner.
void AssembleAds(GameObject* canvas);
/// The level table, read from the "levels" resource.
void AssembleLevelTable();
