// Effects that act once, in the frame in which their time is up: a delayed show or hide, a
// delayed change of a sprite's texture.
#pragma once

#include "effects/ox_effect.h"
#include "platform/render.h"
#include "platform/scene.h"

/// Shows (`activate`) or hides the object `fxTime` seconds after the effect starts.
class FxTurnActive : public Ox_Effect {
 public:
  FxTurnActive(bool activate, float fxTime, bool _next);
  void Update() override;

 private:
  bool _activate;
};

/// At its end gives `renderer` (not the effect's target) a sprite of `texture`, cut to the
/// rectangle of the renderer's current sprite and pivoted at its centre. A renderer destroyed
/// meanwhile is skipped.
class FxChangeTexture : public Ox_Effect {
 public:
  FxChangeTexture(SpriteRenderer* renderer, Texture texture, float fxTime, bool _next);
  void Update() override;

 private:
  Texture _texture;
  Ref<SpriteRenderer> _renderer;
};
