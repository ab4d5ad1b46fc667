#include "run/ox_ball_mover.h"

#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "platform/mathf.h"
#include "platform/time.h"
#include "run/ox_ball.h"
#include "run/ox_game.h"
#include "services/sounds_man.h"
#include "services/vibro.h"

namespace {
constexpr float kBounceHeight = 1.1f;
constexpr float kBounceRate = 6;  // radians of the bounce curve per second
constexpr float kPi = 3.1415927f;
constexpr float kReleaseMove = 0.1f;
constexpr float kWallMove = 0.02f;
}  // namespace

void Ox_BallMover::Awake() {
  m_fxProc = gameObject()->GetComponent<Ox_EffectProc>();
  m_rigBody = gameObject()->GetComponent<Rigidbody>();
  m_drawn = gameObject()->GetComponent<StepInterpolation>();
}

float Ox_BallMover::MoveTime() const {
  return m_moveTimeStart < 0 ? -1 : Time::time() - m_moveTimeStart;
}

float Ox_BallMover::AntiWallTime() const {
  return std::clamp(MoveTime() / 10, 0.1f, 0.12f);
}

float Ox_BallMover::BounceHeightAt(float time) const {
  const float t = std::max(time - m_jumpTime, 0.0f);
  return RestTarget().y + kBounceHeight * std::abs(Mathf::Sin(kBounceRate * t));
}

Vec3 Ox_BallMover::Pos() const {
  return glm::min(glm::min(RestTarget(), m_minPos), m_rigBody->position());
}

void Ox_BallMover::Reset(const Vec3& vPos) {
  m_moveUp = m_stopped = m_pressed = m_kill = false;
  m_moveTimeStart = -1;
  m_wallTime = -1;
  m_jumpTime = Time::time();
  m_minPos = vPos;
  LastKillPos = vPos + Vec3(0, m_stepSize, 0);
  m_lastJump = 0;
  // A move to rest still running belongs to the old road: it would drag the ball back down.
  m_fxProc->ClearEffects();
  m_rigBody->SetPosition(Vec3(0));
  m_rigBody->SetVelocity(Vec3(0));
}

void Ox_BallMover::MoveToRest(float seconds) {
  if (!m_fxProc->HasEffects())
    m_fxProc->AddEffect(std::make_unique<FxMoveRigidTo>(RestTarget(), seconds, false));
}

void Ox_BallMover::MoveUp(bool move) {
  m_pressed = move;
  m_stopped = false;
  if (move == m_moveUp) return;
  m_moveUp = move;
  if (move) {
    m_moveTimeStart = Time::time();
    // The descent leaves from where the ball is drawn and shows in the next frame already;
    // left to the steps it would show a step late, the ball frozen or still bouncing.
    const Vec3 velocity{0, -m_velocity, 0};
    m_rigBody->SetPosition(m_drawn->DrawFrom(m_drawn->DrawnPosition(), velocity));
    m_rigBody->SetVelocity(velocity);
    // A falling ball is round: a squash kept from the bounce would carry the collider, which it
    // scales, into the next figure after the release.
    transform()->SetLocalScale(Vec3(1));
    gameObject()->GetComponent<Ox_Ball>()->KillCounter = 0;
    return;
  }
  m_moveTimeStart = -1;
  m_rigBody->SetVelocity(Vec3(0));
  MoveToRest(kReleaseMove);
  m_minPos = RestTarget();
  m_jumpTime = Time::time() + kReleaseMove;
}

void Ox_BallMover::BallWall() {
  m_rigBody->SetVelocity(Vec3(0));
  m_minPos = RestTarget();
  MoveToRest(kWallMove);
  if (gameObject()->GetComponent<Ox_Ball>()->KillCounter <= 0) {
    Kill();
    return;
  }
  m_moveUp = false;
  m_stopped = true;
  m_wallTime = Time::time();
  m_jumpTime = Time::time() + kWallMove;
}

void Ox_BallMover::Kill() {
  m_kill = true;
  Ox_Game::Instance()->onCrash();
  gameObject()->GetComponent<Ox_Ball>()->Kill();
  m_rigBody->SetVelocity(Vec3(0));
}

void Ox_BallMover::FixedUpdate() {
  if (m_kill || m_stopped) return;
  // A figure broken in the last step may have pushed the ball with one of its walls before it
  // broke: a held ball keeps its descent speed, or it would creep on for good.
  if (m_moveUp) m_rigBody->SetVelocity({0, -m_velocity, 0});
  if (m_pressed) return;
  // The step meets a resting ball where the bounce has it now, and at the bottom in the step
  // that passed a landing: between two frames a landing is never skipped, so a bounce over the
  // finish lands on it.
  const float t = Time::time() - m_jumpTime;
  if (t < 0) return;
  const float since = t - Time::deltaTime();
  const float landing = std::floor(t * kBounceRate / kPi) * kPi / kBounceRate;
  PlaceOnBounce(since < landing ? landing : t);
}

void Ox_BallMover::PlaceOnBounce(float t) {
  const Vec3 p = m_rigBody->position();
  m_rigBody->SetPosition({p.x, BounceHeightAt(m_jumpTime + t), p.z});
  const float b = 0.15f * Mathf::Sin(2 * kBounceRate * t);
  transform()->SetLocalScale({1 + b, 1 - b, 1 + b});
}

void Ox_BallMover::Update() {
  if (m_kill) return;
  const float now = Time::time();
  if (m_stopped) {
    if (m_pressed && now - m_wallTime > AntiWallTime()) Kill();
    return;
  }
  if (m_pressed) return;
  const float t = now - m_jumpTime;
  if (t < 0) return;
  PlaceOnBounce(t);
  // Placed for this frame, it is drawn there, even where this frame's step has just put it.
  m_drawn->DrawFrom(m_rigBody->position(), Vec3(0));
  const float s = std::abs(Mathf::Sin(kBounceRate * t));
  if (s < 0.1f && now - m_lastJump > 0.2f) {
    m_lastJump = now;
    Vibro::Light();
    SoundsMan::Play("jump", 0);
    gameObject()->GetComponent<Ox_Ball>()->onJump();
  }
}
