#include "effects/ox_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/mathf.h"
#include "platform/time.h"

namespace {
// A duration of -1 is the "not set" mark of an effect.
constexpr float kUnsetTime = -1.0f;
constexpr float kPi = 3.1415927f;
}  // namespace

Ox_Effect::Ox_Effect(float fxTime, bool _next) : next(_next), effectTime(fxTime) {}

void Ox_Effect::Start() {
  start = true;
  timeStart = Time::time();
  onStart();
}

float Ox_Effect::GetLifeTime() const {
  return start ? Time::time() - timeStart : 0.0f;
}

bool Ox_Effect::IsEnd() const {
  return GetLifeTime() >= effectTime;
}

float Ox_Effect::GetCoeff() const {
  if (effectTime == kUnsetTime) return 0.0f;
  // An effect without duration (or a negative one) is over as soon as it starts: t = 1, so
  // it lands on its end value in its only update.
  const float t =
      effectTime > 0 ? std::clamp(GetLifeTime() / effectTime, 0.0f, 1.0f) : (start ? 1.0f : 0.0f);
  return Mathf::Sin(t * 0.5f * kPi);
}

void Ox_Effect::SetTargetObj(GameObject* go) {
  target = Ref<GameObject>(go);
  subTarget = nullptr;
}

void Ox_Effect::SetTargetObjName(std::string name) {
  targetObjName = std::move(name);
  subTarget = nullptr;
}

GameObject* Ox_Effect::GetTargetObj() {
  GameObject* root = target.get();
  if (targetObjName.empty() || !root) return root;
  if (GameObject* cached = subTarget.get()) return cached;
  // Direct children only; the search is repeated while no child has the name yet.
  for (size_t i = 0; i < root->childCount(); ++i) {
    if (root->child(i)->name() == targetObjName) {
      subTarget = Ref<GameObject>(root->child(i));
      break;
    }
  }
  return subTarget.get();
}
