// The run controller: builds the level at every restart, turns press and release into ball
// movement, scores broken figures, keeps the fire display in step, follows the ball with the
// camera, and ends the run at a crash or at the finish.
#pragma once

#include <optional>

#include "platform/scene.h"
#include "platform/scene_singleton.h"
#include "platform/signal.h"
#include "services/sdk_handlers.h"

struct Ox_Skin;
class Ox_BallMover;
class Ox_Ball;
class RoadBuilder;
class Ox_BGColor;
class FireBallProc;
class RunMoments;

class Ox_Game : public LastCreated<Ox_Game> {
 public:
  // What the run announces to the folders above it (screens, skins, ads), wired where the scene
  // is assembled. Each is raised where the run used to call them, so a frame's effects keep
  // their order; listeners run in the order connected.
  Signal<int, const Ox_Skin&> m_onRestart;     // level and palette: the road is built
  Signal<bool> m_onClick;                      // press state, before the ball moves
  Signal<int, float> m_onBrickCrash;           // points scored, share of the road broken
  Signal<const FireBallProc&> m_onFireUpdate;  // every frame: the fire meter as it stands
  Signal<bool, int> m_onCrash;                 // whether a continue is offered, the score
  Signal<> m_onContinue;                       // the crashed run goes on from the top figure
  Signal<int> m_onFinish;                      // level: the ball has reached the finish
  Signal<bool, int> m_onAttemptEnd;            // completed or not, level: the result is reported
  Signal<int> m_onAfterFinish;                 // level: no store review came up after it
  /// Lists that outlive the game (the ad policy's), connected by the scene; cut when it goes.
  SdkHandlers m_listening;

  Ref<GameObject> m_camera;
  Ref<Ox_BallMover> m_ballMover;
  Ref<Ox_Ball> m_ball;
  Ref<RoadBuilder> m_roadBuilder;
  Ref<Ox_BGColor> m_bg;
  Ref<FireBallProc> m_fire;
  Ref<RunMoments> m_moments;  // looks only: shake, burst, confetti

  int m_numBricks = 0;
  int m_numKilled = 0;
  bool m_bContinue = false;
  float m_pitch = 1.0f;
  Vec3 m_startPos{0, 0, 0};
  bool m_finished = false;
  std::optional<float> m_cameraFloor;  // where the camera settles for the last figures

  void RemapRefs(const CloneMap& map) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  /// Moves the camera down after the ball, every frame.
  void FollowWithCamera();
  void OnDestroy() override;

  void Restart();
  void Continue();
  /// The full-screen press control: true on press, false on release.
  void onClick(bool pressed);
  void onBrickCrash();
  void onCrash();
  void onFinish();
  void AdShown(bool rewarded);
  void AdHidden(bool rewarded);

  /// Whether the ball mover reports the ball dead.
  bool crashed() const;

 private:
  Vec3 VisibleBallPos() const;
};
