// The ball's state and looks: fire mode, death, the per-press break count, the landing puffs
// and the current skin.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_singleton.h"

class Ox_BallSkin;

class Ox_Ball : public LastCreated<Ox_Ball> {
 public:
  Ref<ParticleSystem> m_particles;       // puff template: copies are played, never this one
  Ref<ParticleSystem> m_partsFire;       // looping fire while in fire mode
  Ref<ParticleSystem> m_partsFireStart;  // burst when fire mode starts
  Ref<Ox_BallSkin> m_skin;

  /// Figures broken since the current press began.
  int KillCounter = 0;

  bool IsKilled() const { return m_killed; }
  /// The catalogue index of the skin on: the chosen one, or the first while the stored choice
  /// names no skin.
  int WornSkin() const { return m_wornSkin; }
  bool IsFireMode() const { return m_fireMode; }

  void Start() override { ChangeSkin(); }
  void RemapRefs(const CloneMap& map) override;

  /// Puts on the skin the player has chosen.
  void ChangeSkin();
  void SetFireMode(bool fm);
  void SetColor(const Color& c);
  Color GetColor() const;
  void Reset();
  void RunParticles();
  void Kill();
  void onJump();

 private:
  Color m_color = Color::Clear();
  bool m_fireMode = false;
  bool m_killed = false;
  int m_wornSkin = 0;  // the scene starts with the first skin on
};
