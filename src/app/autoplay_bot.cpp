#include "app/autoplay_bot.h"

#include <cmath>

#include "engine/ui/ui_input.h"
#include "platform/physics.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/road_builder.h"
#include "road/rotate_spin.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"

namespace app {

namespace {
constexpr float kPi = 3.14159265f;
constexpr double kReactionSeconds = 0.25;  // a player's pause before pressing a button

float AngleAbout(const Vec3& p, const Vec3& axis) {
  return std::atan2(p.x - axis.x, p.z - axis.z);
}

float AngleBetween(float a, float b) {
  float d = std::fmod(std::abs(a - b), 2 * kPi);
  return d > kPi ? 2 * kPi - d : d;
}
}  // namespace

void AutoplayBot::Press(bool down) {
  if (down == pressed_) return;
  // A press the control refused (not yet awake, hidden) is tried again next frame.
  if (engine::ui::PressFullScreen(down) || !down) pressed_ = down;
}

bool AutoplayBot::ClickWhenDue(const std::string& handler, double gameTime) {
  Selectable* button = engine::ui::FindVisible(handler);
  if (!button) return false;
  if (windowSince_ < 0) windowSince_ = gameTime;
  if (gameTime - windowSince_ >= kReactionSeconds) {
    button->Click();
    windowSince_ = -1;
  }
  return true;
}

const Ox_Figure* AutoplayBot::NextStanding(const Ox_Game& game) const {
  const GameObject* core = game.m_roadBuilder->m_objCore.get();
  for (size_t i = 0; i < core->childCount(); ++i) {
    const GameObject* child = core->child(i);
    const auto* figure = child->GetComponent<Ox_Figure>();
    if (child->activeSelf() && figure && !figure->IsKilled() && !child->isDestroyPending())
      return figure;
  }
  return nullptr;
}

bool AutoplayBot::CanPass(const Ox_Game& game, const Ox_Figure& figure) const {
  const GameObject* ballObj = game.m_ballMover->gameObject();
  const auto* collider = ballObj->GetComponent<SphereCollider>();
  const Vec3 centre = figure.transform()->position();
  const Vec3 ballAt = ballObj->transform()->TransformPoint(collider->center());
  const float ballAngle = AngleAbout(ballAt, centre);
  const float reach = glm::length(Vec3(ballAt.x - centre.x, 0, ballAt.z - centre.z));
  const float ballHalf = std::asin(std::min(1.0f, (collider->radius() + 0.05f) / reach));
  // When the ball, set off now, would reach the figure (plus this frame's reaction).
  const float drop = std::max(0.0f, ballAt.y - collider->radius() - centre.y);
  const float ahead = drop / game.m_ballMover->m_velocity + 1.0f / 60.0f;
  const auto* spin = game.m_roadBuilder->m_objCore->GetComponent<RotateSpin>();
  // Spinning by +speed about y turns every angle measured here by the same amount.
  const float turn = spin ? spin->m_speed * ahead : 0;
  const auto& parts = figure.parts();
  const float partHalf = kPi / static_cast<float>(std::max<size_t>(parts.size(), 1));
  for (const Ref<Ox_FigurePart>& part : parts) {
    if (!part || !part->IsWall()) continue;
    const float partAngle = AngleAbout(part->transform()->position(), centre) + turn;
    if (AngleBetween(partAngle, ballAngle) < partHalf + ballHalf) return false;
  }
  return true;
}

void AutoplayBot::Think(double gameTime) {
  const Ox_Game* game = Ox_Game::Instance();
  // Nothing is on screen before the first frame has run.
  if (!game || !game->m_roadBuilder || gameTime <= 0) return;
  if (ClickWhenDue("onClickRestart", gameTime) || ClickWhenDue("onClickNext", gameTime)) {
    Press(false);
    return;
  }
  const Ox_BallMover& mover = *game->m_ballMover;
  if (mover.isKilled() || game->m_finished) {
    Press(false);
    return;
  }
  if (mover.isStopped()) {  // held at a wall: let go within the grace time
    Press(false);
    return;
  }
  const Ox_Figure* next = NextStanding(*game);
  if (!next) {  // only the finish is left
    Press(true);
    return;
  }
  if (game->m_ball->IsFireMode()) {
    Press(true);
    return;
  }
  Press(CanPass(*game, *next));
}

}  // namespace app
