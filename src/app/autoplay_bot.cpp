#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/test_ad_views.h"
#include "engine/ui/ui_input.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/road_builder.h"
#include "road/rotate_spin.h"
#include "run/fire_ball_proc.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"

namespace app {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kReactionSeconds = 0.25;  // a player's pause before pressing a button
constexpr double kAdWatchSeconds = 5;      // how long a player looks at a full-screen ad
// The player model's habits.
constexpr double kShortestInput = 0.1;  // no press or release is shorter
constexpr double kPressInto = 0.15;     // how far into a wide gap it aims its press
constexpr double kReleaseLead = 0.025;  // lets go this long before the ball would meet a wall
constexpr float kGapHorizon = 5;        // seconds ahead it watches for a gap

float AngleAbout(const Vec3& p, const Vec3& axis) {
  return std::atan2(p.x - axis.x, p.z - axis.z);
}

float AngleBetween(float a, float b) {
  float d = std::fmod(std::abs(a - b), 2 * kPi);
  return d > kPi ? 2 * kPi - d : d;
}

const SphereCollider& BallCollider(const Ox_Game& game) {
  return *game.m_ballMover->gameObject()->GetComponent<SphereCollider>();
}
}  // namespace

AutoplayBot::AutoplayBot(std::optional<PlayerModel> player, int32_t seed)
    : player_(player), noise_(static_cast<uint32_t>(seed)) {}

void AutoplayBot::Press(bool down) {
  if (down == pressed_) return;
  // A press the control refused (not yet awake, hidden) is tried again next frame.
  if (engine::ui::PressFullScreen(down) || !down) pressed_ = down;
}

bool AutoplayBot::ClickWhenDue(const std::string& handler, double after) {
  Selectable* button = engine::ui::FindVisible(handler);
  if (!button) return false;
  // Real time: an ad on screen stops the game's clock.
  const double now = Time::realtimeSinceStartup();
  // Counted from the moment this button came up, not from the last click: a window that went
  // by itself (an ad closing on its own) must not lend its time to the next one.
  if (button != waitingOn_) {
    waitingOn_ = button;
    windowSince_ = now;
  }
  if (now - windowSince_ >= after) {
    button->Click();
    waitingOn_ = nullptr;
  }
  return true;
}

bool AutoplayBot::CloseWindows() {
  // Topmost first: a message or the rate-us prompt covers the end windows beneath it.
  const bool up = ClickWhenDue(engine::kCloseAdHandler, kAdWatchSeconds) ||
                  ClickWhenDue("onClickOK", kReactionSeconds) ||
                  ClickWhenDue("onClickClose", kReactionSeconds) ||
                  ClickWhenDue("onClickRestart", kReactionSeconds) ||
                  ClickWhenDue("onClickNext", kReactionSeconds);
  if (!up) waitingOn_ = nullptr;
  return up;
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

float AutoplayBot::BallY(const Ox_Game& game) const {
  const GameObject* ballObj = game.m_ballMover->gameObject();
  return ballObj->transform()->TransformPoint(BallCollider(game).center()).y;
}

float AutoplayBot::ArrivalIn(const Ox_Game& game, const Ox_Figure& figure, float ballY,
                             float delay) const {
  const float drop =
      std::max(0.0f, ballY - BallCollider(game).radius() - figure.transform()->position().y);
  // Plus this frame's reaction; a press sets a resting ball off at once, its body a physics
  // step ahead of where it is drawn.
  const float setOff = game.m_ballMover->isMoved() ? 0 : Time::fixedDeltaTime();
  return delay + drop / game.m_ballMover->m_velocity + kFrame - setOff;
}

bool AutoplayBot::WallFreeIn(const Ox_Game& game, const Ox_Figure& figure, float seconds) const {
  const GameObject* ballObj = game.m_ballMover->gameObject();
  const SphereCollider& collider = BallCollider(game);
  const Vec3 centre = figure.transform()->position();
  const Vec3 ballAt = ballObj->transform()->TransformPoint(collider.center());
  const float ballAngle = AngleAbout(ballAt, centre);
  const float reach = glm::length(Vec3(ballAt.x - centre.x, 0, ballAt.z - centre.z));
  const float ballHalf = std::asin(std::min(1.0f, (collider.radius() + 0.05f) / reach));
  const auto* spin = game.m_roadBuilder->m_objCore->GetComponent<RotateSpin>();
  // Spinning by +speed about y turns every angle measured here by the same amount.
  const float turn = spin ? spin->m_speed * seconds : 0;
  const auto& parts = figure.parts();
  const float partHalf = kPi / static_cast<float>(std::max<size_t>(parts.size(), 1));
  for (const Ref<Ox_FigurePart>& part : parts) {
    if (!part || !part->IsWall()) continue;
    const float partAngle = AngleAbout(part->transform()->position(), centre) + turn;
    if (AngleBetween(partAngle, ballAngle) < partHalf + ballHalf) return false;
  }
  return true;
}

bool AutoplayBot::CanPass(const Ox_Game& game, const Ox_Figure& figure) const {
  return WallFreeIn(game, figure, ArrivalIn(game, figure, BallY(game), 0));
}

float AutoplayBot::WallIn(const Ox_Game& game, float ballY, float delay) const {
  // Fire breaks through walls until the meter has drained; the ring shows how long that is.
  const FireBallProc& fire = *game.m_fire;
  const float fireLeft =
      fire.IsFire() && fire.m_fireSpeed > 0 ? fire.GetFill() / fire.m_fireSpeed : 0;
  const GameObject* core = game.m_roadBuilder->m_objCore.get();
  for (size_t i = 0; i < core->childCount(); ++i) {
    const GameObject* child = core->child(i);
    const auto* figure = child->GetComponent<Ox_Figure>();
    if (!child->activeSelf() || !figure || figure->IsKilled() || child->isDestroyPending())
      continue;
    const float at = ArrivalIn(game, *figure, ballY, delay);
    if (at >= fireLeft && !WallFreeIn(game, *figure, at)) return at;
  }
  return -1;
}

void AutoplayBot::Think(double gameTime) {
  const Ox_Game* game = Ox_Game::Instance();
  // Nothing is on screen before the first frame has run.
  if (!game || !game->m_roadBuilder || gameTime <= 0) return;
  if (CloseWindows()) {
    Press(false);
    pressAt_ = releaseAt_ = -1;
    return;
  }
  const Ox_BallMover& mover = *game->m_ballMover;
  if (mover.isKilled() || game->m_finished) {
    Press(false);
    pressAt_ = releaseAt_ = -1;
    return;
  }
  if (player_)
    ThinkAsPlayer(*game, gameTime);
  else
    ThinkPerfect(*game);
}

void AutoplayBot::ThinkPerfect(const Ox_Game& game) {
  if (game.m_ballMover->isStopped()) {  // held at a wall: let go within the grace time
    Press(false);
    return;
  }
  const Ox_Figure* next = NextStanding(game);
  // Only the finish is left, or fire breaks whatever comes.
  if (!next || game.m_ball->IsFireMode()) {
    Press(true);
    return;
  }
  Press(CanPass(game, *next));
}

double AutoplayBot::Missed(double aim) {
  return aim + std::normal_distribution<double>(0, player_->timingError)(noise_);
}

double AutoplayBot::Reaction() {
  double r = player_->reaction;
  if (player_->reactionSpread > 0)
    r *= std::exp(std::normal_distribution<double>(0, player_->reactionSpread)(noise_));
  if (player_->hesitation > 0 &&
      std::uniform_real_distribution<double>()(noise_) < player_->hesitation)
    r += std::uniform_real_distribution<double>(player_->hesitationSeconds[0],
                                                player_->hesitationSeconds[1])(noise_);
  return r;
}

double AutoplayBot::LateRelease(const Ox_Game& game, double now) {
  const float y = BallY(game);
  const double dt = now - seenAt_;
  const float speed = seenAt_ >= 0 && dt > 0 ? std::abs(seenY_ - y) / static_cast<float>(dt) : 0;
  const float full = game.m_ballMover->m_velocity;
  return player_->lateAtFullSpeed * std::min(1.0f, full > 0 ? speed / full : 0);
}

void AutoplayBot::ThinkAsPlayer(const Ox_Game& game, double now) {
  if (pressAt_ >= 0 && now >= pressAt_) {
    Press(true);
    if (!pressed_) {
      // Refused (a window took the press): its gap will have passed, so it plans afresh.
      releaseAt_ = -1;
    } else if (releaseAt_ >= 0) {
      // The hold was planned as a length: a press early or late lets go as much earlier or later.
      releaseAt_ = std::max(releaseAt_ + now - pressAim_, now + kShortestInput);
    }
    if (pressed_) lastChange_ = now;
    pressAt_ = -1;
  }
  if (releaseAt_ >= 0 && now >= releaseAt_ && pressed_ && !releaseLate_) {
    // A fast ball drags the finger: the release comes a little later than meant.
    releaseLate_ = true;
    releaseAt_ += LateRelease(game, now);
  }
  if (releaseAt_ >= 0 && now >= releaseAt_ && pressed_) {
    Press(false);
    releaseAt_ = -1;
    lastChange_ = now;
  }
  if (releaseAt_ < 0) releaseLate_ = false;
  seenAt_ = now;
  seenY_ = BallY(game);
  // A press is coming, its release planned with it; unless the figure it was meant for went.
  if (pressAt_ >= 0 && NextStanding(game) == pressFor_) return;
  pressAt_ = -1;
  if (!pressed_) {
    releaseAt_ = -1;
    PlanPress(game, now);
    return;
  }
  // Held: what it sees changes the plan only a reaction time later.
  const bool fire = game.m_ball->IsFireMode();
  if (game.m_ballMover->isStopped()) {
    if (releaseAt_ < 0) releaseAt_ = Missed(now + Reaction());
  } else if (releaseAt_ < 0 || (fire && !planFire_)) {
    PlanRelease(game, now);
  }
  planFire_ = fire;
}

void AutoplayBot::PlanPress(const Ox_Game& game, double now) {
  const Ox_Figure* next = NextStanding(game);
  const double earliest = std::max(now + Reaction(), lastChange_ + kShortestInput);
  const Ox_BallMover& mover = *game.m_ballMover;
  const float colliderAbove = BallY(game) - mover.transform()->position().y;
  // The first gap under the ball's path from `earliest` on: its start and its end.
  double open = -1, close = -1;
  for (float d = 0; d < kGapHorizon; d += kFrame) {
    const double at = earliest + d;
    const float ballY = mover.BounceHeightAt(static_cast<float>(at)) + colliderAbove;
    const float delay = static_cast<float>(at - now);
    const bool clear = !next || WallFreeIn(game, *next, ArrivalIn(game, *next, ballY, delay)) ||
                       game.m_ball->IsFireMode();
    if (clear && open < 0) open = at;
    if (!clear && open >= 0) break;
    if (clear) close = at;
  }
  if (open < 0) return;  // no gap in sight: watch on
  const double aim = open + std::min((close - open) / 2, kPressInto);
  pressAim_ = aim;
  pressFor_ = next;
  pressAt_ = std::max(Missed(aim), now);
  const float ballY = mover.BounceHeightAt(static_cast<float>(aim)) + colliderAbove;
  const float wall = WallIn(game, ballY, static_cast<float>(aim - now));
  planFire_ = game.m_ball->IsFireMode();
  releaseAt_ = wall < 0 ? -1 : Missed(std::max(now + wall - kReleaseLead, aim + kShortestInput));
}

void AutoplayBot::PlanRelease(const Ox_Game& game, double now) {
  releaseAt_ = -1;
  releaseLate_ = false;
  const float wall = WallIn(game, BallY(game), 0);
  if (wall < 0) return;
  const double aim = std::max(now + wall - kReleaseLead, now + Reaction());
  releaseAt_ = std::max(Missed(aim), lastChange_ + kShortestInput);
}

}  // namespace app
