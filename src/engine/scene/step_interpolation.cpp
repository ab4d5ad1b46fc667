#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/scene/step_interpolations.h"
#include "platform/render.h"

namespace engine {

// Each one knows its place, so a road of thousands comes and goes without searching the list;
// the order of the list does not matter, as each records only its own object.
void StepInterpolations::Add(StepInterpolation* s) {
  if (s->listPlace.value) return;
  all_.push_back(s);
  s->listPlace.value = static_cast<int>(all_.size());
}

void StepInterpolations::Remove(StepInterpolation* s) {
  if (!s->listPlace.value) return;
  StepInterpolation* last = all_.back();
  all_[s->listPlace.value - 1] = last;
  last->listPlace.value = s->listPlace.value;
  all_.pop_back();
  s->listPlace.value = 0;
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

Vec3 StepInterpolation::DrawnPosition() const {
  return transform()->position() + RenderOffset();
}

Vec3 StepInterpolation::DrawFrom(const Vec3& at, const Vec3& velocity) {
  const engine::Clock& clock = engine::Engine::Current()->clock();
  const Vec3 step = velocity * clock.fixedStep();
  end_ = at + step * (1 - clock.stepFraction());
  start_ = end_ - step;
  stepped_ = true;
  return end_;
}
