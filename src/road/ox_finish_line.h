// The finish below the last figure: landing on it completes the level once, with a bump and
// the arrival object; passing its trigger ends the ball's fire mode.
#pragma once

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/run_owned.h"
#include "platform/scene.h"
#include "platform/signal.h"

class Inq;
class RoadBall;

class Ox_FinishLine : public Behaviour<Ox_FinishLine> {
 public:
  /// Raised when the ball lands on the finish; the run completes the level.
  static Signal<>& _Reached() { return RunOwned<Announcement>::Get().reached; }

  Ref<GameObject> m_prefParts;  // arrival object; none once the finish was reached
  Ref<GameObject> m_coreObj;    // the part that bumps
  Ref<MeshRenderer> m_topObj;   // shows the finish colour

  void RemapRefs(const CloneMap& map) override;
  void SetColor(const Color& col);
  void ScaleEffect();

  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  struct Announcement {
    Signal<> reached;
  };
  void BornInqs(Inq* inq, RoadBall* ball, bool force);
};
