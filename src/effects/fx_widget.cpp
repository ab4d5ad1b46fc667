/*
 * Both effects look their widget up again in each update, so one that appears or goes while they
 * play is used or skipped from then on.
 */
#include "effects/fx_widget.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

FxOpacity::FxOpacity(float a, float b, float fxTime, bool _next)
    : Ox_Effect(fxTime, _next), alphaFrom(a), alphaTo(b) {}

void FxOpacity::onStart() {
  SetOpacity(alphaFrom);
}

void FxOpacity::Update() {
  SetOpacity(glm::mix(alphaFrom, alphaTo, GetCoeff()));
}

void FxOpacity::SetOpacity(float f) {
  GameObject* go = GetTargetObj();
  Image* image = go ? go->GetComponent<Image>() : nullptr;
  if (image) image->color.a = f;
}

FxScore::FxScore(int from, int to, float time) : Ox_Effect(time, true), _from(from), _to(to) {}

void FxScore::Update() {
  GameObject* go = GetTargetObj();
  Text* label = go ? go->GetComponent<Text>() : nullptr;
  if (!label) return;
  // Wide enough for any two ints; the clamp keeps float rounding of huge spans from showing a
  // number past the target.
  const int64_t span = int64_t{_to} - _from;
  // The cast drops the fraction: from 10 to 20 at weight 0.71, 7 is counted and the label shows
  // 17.
  const auto counted = static_cast<int64_t>(GetCoeff() * static_cast<float>(span));
  // Counting down makes span negative, so the bounds swap: from 5 to 2 the clamp range is -3 to 0.
  label->text = std::to_string(
      _from + std::clamp(counted, std::min<int64_t>(0, span), std::max<int64_t>(0, span)));
}
