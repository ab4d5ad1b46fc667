/*
 * Records the drawn heights of ball and camera, each its transform position plus its render
 * offset, with the bricks left. It does nothing while tracing is off or no game exists, so a
 * caller need not check first.
 */
#include "app/motion_trace.h"

#include "platform/render.h"
#include "platform/trace.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"

namespace app {

namespace {
float DrawnY(const GameObject& object) {
  return object.transform()->position().y + RenderOffsetOf(object).y;
}
}  // namespace

void TraceMotion(int frame) {
  const Ox_Game* game = Ox_Game::Instance();
  if (!Trace::enabled() || !game) return;
  const Ox_BallMover& mover = *game->m_ballMover;
  Trace::Record("motion", {{"frame", frame},
                           {"ball", DrawnY(*mover.gameObject())},
                           {"camera", DrawnY(*game->m_camera)},
                           {"held", mover.isMoved()},
                           {"left", game->m_numBricks - game->m_numKilled}});
}

}  // namespace app
