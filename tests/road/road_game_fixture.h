// The default game scene at level 1, with handles on its road and on the ball's contacts.
#pragma once

#include <algorithm>
#include <string_view>

#include "effects/ox_effect_proc.h"
#include "platform/physics.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/ox_finish_line.h"
#include "support/game_fixture.h"

class RoadGameFixture : public GameFixture {
 protected:
  void SetUp() override { StartGame(1); }

  GameObject* RoadCore() { return road().m_objCore.get(); }
  Ox_Figure* Figure(size_t k) { return RoadCore()->child(k)->GetComponent<Ox_Figure>(); }
  Ox_FinishLine* Finish() {
    return RoadCore()->child(RoadCore()->childCount() - 1)->GetComponent<Ox_FinishLine>();
  }
  Collider& BallCollider() { return *ball().gameObject()->GetComponent<Collider>(); }
  /// The collision entry a part or the finish receives from the ball.
  Collision FromBall() {
    GameObject* obj = ball().gameObject();
    return {.collider = &BallCollider(),
            .rigidbody = obj->GetComponent<Rigidbody>(),
            .gameObject = obj};
  }
  /// Plays of the sound `name` so far.
  long Plays(std::string_view name) {
    const auto& plays = services().audio().plays();
    return std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == name; });
  }
  /// Holds the screen without a press on the play area: the ball descends.
  void Descend() { mover().MoveUp(true); }
  /// Fire mode as a full meter gives it.
  void LightFire() {
    fire().m_fire = true;
    fire().m_fireFill = 1;
    ball().SetFireMode(true);
  }
};
