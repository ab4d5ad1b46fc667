// The ball's state and looks: fire mode, death, the per-press break count, the landing puffs
// and the current skin.
#pragma once

#include "platform/component_copy.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_singleton.h"
#include "road/road_ball.h"

class Ox_BallSkin;

class Ox_Ball : public LastCreated<Ox_Ball, DerivedBehaviour<Ox_Ball, RoadBall>> {
 public:
  Ref<ParticleSystem> m_particles;       // puff template: copies are played, never this one
  Ref<ParticleSystem> m_partsFire;       // looping fire while in fire mode
  Ref<ParticleSystem> m_partsFireStart;  // burst when fire mode starts
  Ref<Ox_BallSkin> m_skin;

  bool IsKilled() const override { return m_killed; }
  /// The catalogue index of the skin on: the chosen one, or the first while the stored choice
  /// names no skin.
  int WornSkin() const { return m_wornSkin; }
  bool IsFireMode() const override { return m_fireMode; }

  void Start() override { ChangeSkin(); }
  void RemapRefs(const CloneMap& map) override;

  /// Puts on the skin the player has chosen.
  void ChangeSkin();
  void SetFireMode(bool fm) override;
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
