// The ball as the road meets it: what a figure or the finish asks of the object that touched
// it, and what it tells it. The run's ball answers (Ox_Ball, Ox_BallMover); the road never
// names their classes, since the run sits above the road it builds.
#pragma once

#include "platform/scene.h"

/// The ball's state and looks.
class RoadBall : public Component {
 public:
  using KindBase = Component;

  /// Figures broken since the current press began.
  int KillCounter = 0;

  virtual bool IsKilled() const = 0;
  virtual bool IsFireMode() const = 0;
  virtual void SetFireMode(bool fm) = 0;
};

/// The ball's movement.
class RoadBallMover : public Component {
 public:
  using KindBase = Component;

  /// Position of the deepest figure broken since the last reset; written by the figures.
  Vec3 LastKillPos{0, 0, 0};

  virtual bool isMoved() const = 0;
  virtual bool isStopped() const = 0;
  /// The press state: true on press, false on release (also the finish's landing).
  virtual void MoveUp(bool move) = 0;
  /// A wall of an unbroken figure met the descending ball.
  virtual void BallWall() = 0;
};
