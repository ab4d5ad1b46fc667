// The pieces of the game scene, each built from its content and wired by BuildDefaultScene.
#pragma once

#include "platform/scene.h"
#include "scene/scene_content.h"

class RoadBuilder;
class Ox_BallMover;
class Ox_UIProc;
class Ox_Game;

namespace scene_layers {
/// Names the layers and sets which of them touch.
void Configure();
}  // namespace scene_layers

/// The catalogues of shapes and palettes, the road builder with its spinning root, the pole
/// and the finish template.
RoadBuilder* AssembleRoad(const SceneContent& content);
/// The ball with its body, collider, mover, particle systems, ink emitter and skin catalogue.
Ox_BallMover* AssembleBall(const SceneContent& content);
/// The canvas with the screen controller, the in-run display, the press area and the windows.
Ox_UIProc* AssembleScreens(Ox_Game* game);
