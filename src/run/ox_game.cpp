#include "run/ox_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analytics/ox_metrica.h"
#include "platform/review.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/ox_finish_line.h"
#include "road/road_builder.h"
#include "run/fire_ball_proc.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/run_moments.h"
#include "services/debug_log.h"
#include "services/ox_bg_color.h"
#include "services/sounds_man.h"
#include "services/vibro.h"

namespace {
constexpr float kPitchStep = 0.06f;
constexpr float kPitchDecay = 0.011f;
constexpr float kCameraFollow = 0.1f;  // of the gap, per kCameraStep
constexpr float kCameraStep = 0.02f;
// While the ball falls the camera aims this far below it, so it moves from the first step of a
// descent, even one that starts above the rest height.
constexpr float kCameraLead = 1.2f;
constexpr int kKillsForContinue = 10;
}  // namespace

void Ox_Game::RemapRefs(const CloneMap& map) {
  map(m_camera);
  map(m_ballMover);
  map(m_ball);
  map(m_roadBuilder);
  map(m_bg);
  map(m_fire);
  map(m_moments);
}

void Ox_Game::Awake() {
  m_startPos = m_ballMover->transform()->position();
  m_fire = gameObject()->GetComponent<FireBallProc>();
  m_ball = m_ballMover->gameObject()->GetComponent<Ox_Ball>();
}

void Ox_Game::Start() {
  Time::SetTargetFrameRate(60);
  m_listening.Add(Ox_Figure::_Broken(), [this] { onBrickCrash(); });
  m_listening.Add(Ox_FinishLine::_Reached(), [this] { onFinish(); });
  Restart();
}

void Ox_Game::OnDestroy() {
  // The lists outlive the scene (tests build many): a listener must not outlive its game.
  m_listening.RemoveAll();
}

void Ox_Game::Restart() {
  m_pitch = 0;
  m_numKilled = 0;
  m_bContinue = false;
  m_finished = false;
  m_ballMover->transform()->SetPosition(m_startPos);
  m_ballMover->Reset();
  m_ball->Reset();
  m_ball->SetFireMode(false);

  Ox_Stats& stats = Ox_Stats::Instance();
  const int level = stats.level();
  const GameObject* shape = ShapeMan::Instance()->GetShape(level);
  const Ox_Skin& skin = Ox_SkinMan::Instance()->GetSkin(level);
  m_numBricks = m_roadBuilder->Build(level, skin, shape);

  m_bg->SetColor(skin.colBG1, skin.colBG2);
  m_ball->SetColor(skin.colBall);
  m_camera->transform()->SetPosition(Vec3(0));
  m_cameraFloor.reset();
  if (m_moments) m_moments->Calm();
  m_onRestart.Raise(level, skin);
}

void Ox_Game::onClick(bool pressed) {
  Trace::Record(pressed ? "press" : "release");
  m_onClick.Raise(pressed);
  m_ballMover->MoveUp(pressed);
}

void Ox_Game::onBrickCrash() {
  SoundsMan::PlayPitch("brick", m_pitch, 0);
  Vibro::Light();
  m_pitch += kPitchStep;
  m_numKilled += 1;
  const bool inFire = m_fire->m_fire;
  const int points = inFire ? 2 : 1;
  Ox_Stats& stats = Ox_Stats::Instance();
  stats.SetScores(stats.scores() + points);
  m_onBrickCrash.Raise(points, static_cast<float>(m_numKilled) / static_cast<float>(m_numBricks));
  m_roadBuilder->UpdateVisible();
  m_fire->onKillBrick();
  // Only a break that fills the meter lights the ball: the finish puts the fire out while the
  // meter still burns, and the last figure may break in the same step.
  if (m_fire->m_fire && !inFire) {
    m_ball->SetFireMode(true);
    Trace::Record("fire");
  }
}

void Ox_Game::onCrash() {
  SoundsMan::Play("game_over", 0);
  Vibro::Heavy();
  Ox_Stats& stats = Ox_Stats::Instance();
  const bool canContinue = !m_bContinue && m_numKilled > kKillsForContinue;
  Trace::Record("crash", {{"score", stats.scores()}, {"can_continue", canContinue}});
  m_onCrash.Raise(canContinue, stats.scores());
  if (m_moments) m_moments->Crash(VisibleBallPos(), m_ball->GetColor());
  m_fire->Reset();
  stats.SetBestScores(stats.scores());
  stats.SetScores(0);
  Ox_Metrica::SendEvent("level_finish", "level", stats.level(), "result", "lose", "skin",
                        m_ball->WornSkin());
  m_onAttemptEnd.Raise(false, stats.level());
}

void Ox_Game::Continue() {
  Trace::Record("continue");
  m_bContinue = true;
  const Vec3 pos = m_roadBuilder->TopFigurePos();
  m_ballMover->Reset(pos);
  m_ballMover->gameObject()->GetComponent<Ox_Ball>()->Reset();
  m_onContinue.Raise();
}

void Ox_Game::onFinish() {
  if (m_finished) return;
  m_finished = true;
  Vibro::Medium();
  SoundsMan::Play("game_compl", 0);
  Ox_Stats& stats = Ox_Stats::Instance();
  const int level = stats.level();
  Trace::Record("finish", {{"level", level}, {"score", stats.scores()}});
  m_onFinish.Raise(level);
  if (m_moments) m_moments->Finish(VisibleBallPos(), Ox_SkinMan::Instance()->GetSkin(level));
  m_fire->Reset();
  stats.SetBestScores(stats.scores());
  Ox_Metrica::SendEvent("level_finish", "level", level, "result", "win", "skin",
                        m_ball->WornSkin());
  m_onAttemptEnd.Raise(true, level);

  ReviewPrompt& review = Service<ReviewPrompt>::Get();
  if (stats.GetParamInt("rate_showed", 0) == 0 && review.IsAvailable() &&
      level >= stats.GetRemoteInt("inapp_rate_level_ios", 9)) {
    review.Show();
    stats.SetParam("rate_showed", level);
    stats.SetParam("rate_showed_day", stats.DaysFromStart());
    return;
  }
  m_onAfterFinish.Raise(level);
}

Vec3 Ox_Game::VisibleBallPos() const {
  // The fire particles sit on the visible ball, over the rings; the body is on the axis.
  return m_ball->m_partsFire ? m_ball->m_partsFire->transform()->position()
                             : m_ball->transform()->position();
}

void Ox_Game::Update() {
  m_onFireUpdate.Raise(*m_fire);
  if (!m_fire->m_fire && m_ball->IsFireMode()) m_ball->SetFireMode(false);
  if (!m_moments || !m_moments->holding()) FollowWithCamera();
}

void Ox_Game::FollowWithCamera() {
  float target = m_ballMover->Pos().y;
  if (m_ballMover->isMoved())
    target = std::min(target, m_ballMover->transform()->position().y - kCameraLead);
  // Over the last two figures the finish stays in view: the camera eases to where it aimed
  // then, rather than stopping dead.
  if (m_numBricks - m_numKilled <= 2 && !m_cameraFloor) m_cameraFloor = target;
  if (m_cameraFloor) target = *m_cameraFloor;
  // Every drawn frame closes the share of the gap that a 0.02 s step would: 10 % a step.
  const float share = 1 - std::pow(1 - kCameraFollow, Time::deltaTime() / kCameraStep);
  const Vec3 cam = m_camera->transform()->position();
  m_camera->transform()->SetPosition({0, cam.y + (target - cam.y) * share, cam.z});
}

void Ox_Game::FixedUpdate() {
  m_pitch = std::max(m_pitch - kPitchDecay, 1.0f);
}

void Ox_Game::AdShown(bool rewarded) {
  DebugLog::DebugOut(rewarded ? "AD SHOWN: True" : "AD SHOWN: False");
  Vibro::Mute(true);
  SoundsMan::m_sfxMute() = true;
}

void Ox_Game::AdHidden(bool rewarded) {
  DebugLog::DebugOut(rewarded ? "AD HIDDEN: True" : "AD HIDDEN: False");
  Ox_Stats& stats = Ox_Stats::Instance();
  Vibro::Mute(stats.muteVibro());
  SoundsMan::m_sfxMute() = stats.muteSFX();
}

bool Ox_Game::crashed() const {
  return m_ballMover->isKilled();
}
