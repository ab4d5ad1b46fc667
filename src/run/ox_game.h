// The run controller: builds the level at every restart, turns press and release into ball
// movement, scores broken figures, keeps the fire display in step, follows the ball with the
// camera, and ends the run at a crash or at the finish.
#pragma once

#include <optional>

#include "platform/scene.h"
#include "platform/scene_singleton.h"

class Ox_UIProc;
class Ox_BallMover;
class Ox_Ball;
class RoadBuilder;
class Ox_BGColor;
class FireBallProc;
class RunMoments;

class Ox_Game : public LastCreated<Ox_Game> {
 public:
  Ref<Ox_UIProc> m_ui;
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

  uint32_t m_adShownId = 0;
  uint32_t m_adHiddenId = 0;
};
