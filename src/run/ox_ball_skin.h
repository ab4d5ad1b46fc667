// Ball skins: the look of the ball (core, trail, debris at death) and the catalogue of skin
// templates indexed by the skin number the player has chosen.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/scene_singleton.h"

class Ox_BallSkin : public Behaviour<Ox_BallSkin> {
 public:
  Ref<GameObject> m_prefParts;  // debris template
  Ref<GameObject> m_objCore;    // the visible ball, with a mesh renderer and an effect runner
  Ref<GameObject> m_trail;      // the trail object; left as the template has it
  bool m_hasCustomColor = false;
  Color m_color = Color::White();

  void RemapRefs(const CloneMap& map) override;

  void Reset();
  /// The palette's ball colour; a skin with a colour of its own keeps that.
  void SetColor(const Color& color);
  /// `color` whatever the skin's own colour (a shop preview shown plain).
  void Paint(const Color& color);
  /// Trails stay as the skin template has them.
  void SetTrailOn(bool) {}
  Color GetColor() const { return m_color; }
  /// Bursts the ball into debris.
  void Kill();
  /// A random tumble of the core at each landing; skins may do more.
  virtual void onJump();

 private:
  void PaintCore(const Color& color);

  Ref<GameObject> m_objParts;  // the live debris after a death
};

class Ox_BallSkinMan : public LastCreated<Ox_BallSkinMan> {
 public:
  std::vector<Ref<GameObject>> m_listBalls;  // skin templates; index = skin number

  /// The template of skin `ind`; null when there is none.
  const GameObject* GetSkinInd(int ind) const;
};
