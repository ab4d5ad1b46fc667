// The content the game scene is assembled from, read from data/.
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/result.h"
#include "road/ox_skin.h"
#include "road/road_settings.h"

struct ShapeDef {
  std::string name;
  int parts = 8;
  float innerRadius = 0.45f;
  float outerRadius = 1.5f;
  float thickness = 0.1f;
  float gapDegrees = 2;
};

struct RoadContent {
  float offset = 0.28f;
  float rotateStep = 2.0f;
  float spinSpeed = 1.3f;  // radians per second
  std::vector<RoadSettings> settings;
  std::vector<RoadSettings> settingsLoop;
};

struct ParticleDef {
  ParticleSystem::Settings settings;
  bool destroyWhenDone = false;
};

struct DebrisDef {
  int pieces = 6;
  float size = 0.14f;
};

struct TrailDef {
  float time = 0;  // 0: no trail
  float width = 0.25f;
};

struct BallSkinDef {
  std::string name;
  std::string core = "sphere";  // sphere, gem or box
  float size = 1;               // relative to the ball's radius
  bool hasCustomColor = false;
  Color color = Color::White();
  std::vector<Color> colors;  // several: the core in as many wedges, one colour each
  DebrisDef debris;
  TrailDef trail;
};

struct ShakeDef {
  float seconds = 0.35f;
  float amplitude = 0.1f;  // world units at the start, fading to 0
};

struct FireMeterDef {
  int killsToStart = 5;      // breaks that count for nothing after the meter empties
  float fillSpeed = 0.05f;   // fill per counted break
  float unfillSpeed = 0.3f;  // drain per second while filling
  float fireSpeed = 0.5f;    // drain per second in fire
};

struct BallContent {
  float radius = 0.2f;
  Vec3 offset{0, 0.28f, -1.0f};  // collider and skin, from the ball's body on the axis
  float velocity = 6;
  ParticleDef puff, fire, fireStart;
  Color fireTint{1.0f, 0.42f, 0.1f, 1};  // the burning ball's core and glow
  float fireGlowSize = 1.7f;             // the glow's radius over the ball's
  ParticleDef burst;                     // the ball bursting at a crash, in its colour
  ParticleDef confetti;                  // each of the palette's colours at the finish
  ShakeDef crashShake;
  float crashHitStop = 0.06f;  // seconds the crash's picture holds still before it bursts
  FireMeterDef fireMeter;
  std::vector<BallSkinDef> skins;
};

struct CameraContent {
  Vec3 position{0, 3.4f, -6.2f};
  Vec3 lookAt{0, -1.2f, 0};
  float fieldOfView = 55;
};

struct StageContent {
  CameraContent camera;
  float finishRadius = 1.55f;
  float finishHeight = 0.16f;
  float poleRadius = 0.42f;
};

struct SoundDef {
  std::string name;  // the effect's name, also its clip's
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

struct SceneContent {
  RoadContent road;
  std::vector<Ox_Skin> palettes;
  std::vector<ShapeDef> shapes;
  BallContent ball;
  StageContent stage;
  std::vector<SoundDef> sounds;
};

/// Reads road.json, palettes.json, shapes.json, ball.json, scene.json and sounds.json from the
/// content folder. A missing, malformed or unusable file fails with its name and the place.
Result<SceneContent> LoadSceneContent();
