/*
 * Keeps the ball's flags and passes looks on to the current skin, while sounds, particles and the
 * collider are handled here. Colour, fire, reset, death and jump calls use m_skin without a check,
 * so a skin must be on before them. Reset clears the flags that Kill and SetFireMode set.
 */
#include "run/ox_ball.h"

#include "platform/physics.h"
#include "playerdata/ox_stats.h"
#include "road/catalogues.h"
#include "run/ox_ball_skin.h"
#include "services/sounds_man.h"

void Ox_Ball::RemapRefs(const CloneMap& map) {
  map(m_particles);
  map(m_partsFire);
  map(m_partsFireStart);
  map(m_skin);
}

void Ox_Ball::ChangeSkin() {
  Ref<Ox_BallSkin> old = m_skin;
  const int chosen = Ox_Stats::Instance().skin();
  const GameObject* templ = Ox_BallSkinMan::Instance()->GetSkinInd(chosen);
  if (!templ) return;
  GameObject* copy = Instantiate(templ, gameObject());
  if (auto* skin = copy->GetComponent<Ox_BallSkin>()) {
    m_skin = skin;
    m_wornSkin = chosen;
    // The old skin goes only once the copy proves to hold an Ox_BallSkin, so m_skin has something
    // to point at whatever the template contains.
    if (old) Destroy(old->gameObject());
  }
  // The new copy comes with its template's colour, so the level's ball colour has to be applied
  // again.
  SetColor(Ox_SkinMan::Instance()->GetSkin(Ox_Stats::Instance().level()).colBall);
}

void Ox_Ball::SetFireMode(bool fm) {
  m_fireMode = fm;
  m_skin->SetTrailOn(false);
  if (fm) {
    SoundsMan::Play("fire_start", 0);
    SoundsMan::Play("fire_loop", 0.2f);
    m_partsFire->Play();
    m_partsFireStart->Play();
  } else {
    SoundsMan::Stop("fire_loop");
    m_partsFire->Stop();
  }
  // In fire the ball passes walls as a trigger and the figures break instead of stopping it.
  if (auto* collider = gameObject()->GetComponent<Collider>()) collider->SetTrigger(fm);
}

void Ox_Ball::SetColor(const Color& c) {
  m_skin->SetColor(c);
  // Read back from the skin because one with a custom colour ignores c; the puffs then match the
  // ball on screen.
  m_color = m_skin->GetColor();
  if (m_particles) m_particles->material().SetColor(m_color);
}

Color Ox_Ball::GetColor() const {
  return m_skin->GetColor();
}

void Ox_Ball::Reset() {
  m_killed = false;
  m_skin->Reset();
  m_skin->SetTrailOn(false);
  KillCounter = 0;
  // Clears the flag only. The loop sound, the particles and the collider's trigger state change in
  // SetFireMode.
  m_fireMode = false;
}

void Ox_Ball::RunParticles() {
  // The copy is a sibling of the ball, not its child, so the puff stays behind when the ball moves
  // on.
  GameObject* puff = Instantiate(m_particles->gameObject(), gameObject()->parent());
  // Under the visible ball, where the puff sits in the ball; the body itself is on the axis.
  puff->transform()->SetPosition(m_particles->transform()->position() + Vec3(0, -0.1f, 0));
  puff->GetComponent<ParticleSystem>()->Play();
}

void Ox_Ball::Kill() {
  RunParticles();
  RunParticles();
  if (m_killed) return;
  m_killed = true;
  m_skin->Kill();
  m_skin->SetTrailOn(false);
}

void Ox_Ball::onJump() {
  RunParticles();
  m_skin->onJump();
}
