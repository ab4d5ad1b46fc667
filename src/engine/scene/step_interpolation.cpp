#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/scene/step_interpolations.h"
#include "platform/render.h"

namespace engine::StepInterpolations {

namespace {
std::vector<StepInterpolation*>& All() {
  static std::vector<StepInterpolation*> all;
  return all;
}
}  // namespace

void Add(StepInterpolation* s) {
  if (std::find(All().begin(), All().end(), s) == All().end()) All().push_back(s);
}

void Remove(StepInterpolation* s) {
  std::erase(All(), s);
}

void StepStarted() {
  for (StepInterpolation* s : All()) s->StepStarted();
}

void StepEnded() {
  for (StepInterpolation* s : All()) s->StepEnded();
}

}  // namespace engine::StepInterpolations

namespace {
// Closer than this to where the last step left it, the object has not been moved since.
constexpr float kMovedApart = 1e-5f;
}  // namespace

void StepInterpolation::OnEnable() {
  stepped_ = false;
  engine::StepInterpolations::Add(this);
}

void StepInterpolation::OnDisable() {
  engine::StepInterpolations::Remove(this);
}

void StepInterpolation::StepStarted() {
  start_ = transform()->position();
}

void StepInterpolation::StepEnded() {
  end_ = transform()->position();
  stepped_ = true;
}

Vec3 StepInterpolation::RenderOffset() const {
  if (!stepped_ || glm::distance(transform()->position(), end_) > kMovedApart) return Vec3(0);
  const float f = engine::Engine::Current()->clock().stepFraction();
  return start_ + (end_ - start_) * f - end_;
}

Vec3 RenderOffsetOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* s = o->GetComponent<StepInterpolation>(); s && s->isActiveAndEnabled())
      return s->RenderOffset();
  return Vec3(0);
}
