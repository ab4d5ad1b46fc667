#include "effects/ox_effect_proc.h"

#include <cassert>

void Ox_EffectProc::Enqueue(std::unique_ptr<Ox_Effect> fx) {
  assert(fx && "AddEffect: no effect given");
  if (!fx) return;
  fx->SetTargetObj(gameObject());
  listEffects.push_back(std::move(fx));
}

Ox_Effect* Ox_EffectProc::BackEffect() const {
  return listEffects.empty() ? nullptr : listEffects.back().get();
}

void Ox_EffectProc::ClearEffects() {
  if (stepping_)
    for (auto& fx : listEffects) retired_.push_back(std::move(fx));
  listEffects.clear();
}

void Ox_EffectProc::UpdateEffects() {
  stepping_ = true;
  size_t i = 0;
  while (i < listEffects.size()) {
    Ox_Effect* fx = listEffects[i].get();
    // The effect's own code may clear the queue (by turning objects on or off, say).
    auto stillQueued = [&] { return i < listEffects.size() && listEffects[i].get() == fx; };
    if (!fx->isStarted()) fx->Start();
    if (!stillQueued()) break;
    fx->Update();
    if (!stillQueued()) break;
    if (fx->IsEnd()) {
      // The effect behind takes this place and starts in this same step.
      listEffects.erase(listEffects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!fx->IsNext()) break;
    ++i;
  }
  stepping_ = false;
  retired_.clear();
}
