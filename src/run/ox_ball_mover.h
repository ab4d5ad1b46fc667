// Moves the ball: straight down at a constant speed while the screen is held, back under the
// deepest broken figure and bouncing when it is let go. A wall stops or kills a descending ball.
#pragma once

#include "platform/component_copy.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "road/road_ball.h"

class Ox_EffectProc;

class Ox_BallMover : public DerivedBehaviour<Ox_BallMover, RoadBallMover> {
 public:
  static constexpr float kStepSize = 0.3f;
  float m_stepSize = kStepSize;  // from the deepest broken figure down to the rest level
  float m_accSpeed = 3.0f;       // tuning kept with the scene; no step reads it
  float m_speedUp = 6.0f;        // tuning kept with the scene; no step reads it
  float m_velocity = 6.0f;       // descent speed, units per second

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  void Reset(const Vec3& vPos);
  void Reset() { Reset(Vec3(0)); }
  void MoveUp(bool move) override;
  void BallWall() override;
  void Kill();

  /// Seconds since the current descent began; -1 when there is none.
  float MoveTime() const;
  /// The grace time at a wall: a tenth of the descent, within 0.1 to 0.12 s.
  float AntiWallTime() const;
  bool isMoved() const override { return m_moveUp; }
  bool isStopped() const override { return m_stopped; }
  bool isKilled() const { return m_kill; }
  /// The deepest of the rest level, the last rest point and the ball itself.
  Vec3 Pos() const;
  /// Height of the body on the bounce curve at game time `time`, as a resting ball shows it;
  /// the rest level while the move to rest still runs.
  float BounceHeightAt(float time) const;

 private:
  Vec3 RestTarget() const { return LastKillPos - Vec3(0, m_stepSize, 0); }
  void MoveToRest(float seconds);
  /// Body and squash at `t` seconds into the bounce.
  void PlaceOnBounce(float t);

  bool m_moveUp = false;
  bool m_stopped = false;
  bool m_pressed = false;
  bool m_kill = false;
  float m_moveTimeStart = -1;
  float m_wallTime = -1;
  Ref<Rigidbody> m_rigBody;
  Ref<StepInterpolation> m_drawn;
  Ref<Ox_EffectProc> m_fxProc;
  float m_jumpTime = 0;
  float m_lastJump = 0;
  Vec3 m_minPos{0, 0, 0};
};
