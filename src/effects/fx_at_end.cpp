/*
 * Both effects let their duration pass and act only in the update where IsEnd() is true, which is
 * the last one the runner gives them before dropping them.
 */
#include "effects/fx_at_end.h"

#include <utility>

FxTurnActive::FxTurnActive(bool activate, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), _activate(activate) {}

void FxTurnActive::Update() {
  if (!IsEnd()) return;
  if (GameObject* go = GetTargetObj()) go->SetActive(_activate);
}

FxChangeTexture::FxChangeTexture(SpriteRenderer* renderer, Texture texture, float fxTime,
                                 bool _next)
    : Ox_Effect(fxTime, _next), _texture(std::move(texture)), _renderer(renderer) {}

void FxChangeTexture::Update() {
  if (!IsEnd()) return;
  if (SpriteRenderer* r = _renderer.get())
    r->sprite = Sprite::Create(_texture, r->sprite.rect, {0.5f, 0.5f});
}
