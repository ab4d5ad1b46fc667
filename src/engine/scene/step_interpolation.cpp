/*
 * Smooths the drawing of objects that move in physics steps. Each enabled component notes its
 * position when a step starts and when it ends, and RenderOffset gives the vector from the current
 * position to a point between the two. The transform itself is not changed.
 */
#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/scene/step_interpolations.h"
#include "platform/render.h"

namespace engine {

void StepInterpolations::Add(StepInterpolation* s) {
  if (std::find(all_.begin(), all_.end(), s) == all_.end()) all_.push_back(s);
}

void StepInterpolations::Remove(StepInterpolation* s) {
  std::erase(all_, s);
}

void StepInterpolations::StepStarted() {
  for (StepInterpolation* s : all_) s->StepStarted();
}

void StepInterpolations::StepEnded() {
  for (StepInterpolation* s : all_) s->StepEnded();
}

}  // namespace engine

namespace {
// Closer than this to where the last step left it, the object has not been moved since.
constexpr float kMovedApart = 1e-5f;
}  // namespace

void StepInterpolation::OnEnable() {
  // Positions noted before a disable no longer count; the offset is zero until a step ends.
  stepped_ = false;
  engine::Engine::Current()->stepInterpolations().Add(this);
}

void StepInterpolation::OnDisable() {
  engine::Engine::Current()->stepInterpolations().Remove(this);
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
  // Relative to end_, where the object stands: going from x 0 to 2 with f at 0.25, the offset is
  // 0.5 - 2 = -1.5.
  return start_ + (end_ - start_) * f - end_;
}

// The nearest active StepInterpolation, the object's own first, decides alone; offsets are not
// summed.
Vec3 RenderOffsetOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* s = o->GetComponent<StepInterpolation>(); s && s->isActiveAndEnabled())
      return s->RenderOffset();
  return Vec3(0);
}
