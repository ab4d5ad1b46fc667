/*
 * Keeps a trail as timed points, oldest first: expired ones leave the front even while emission is
 * off, and new ones need enough distance.
 */
#include <glm/geometric.hpp>

#include "platform/render.h"
#include "platform/time.h"

void TrailRenderer::Update() {
  auto& points = points_.value;
  const float now = Time::time();
  while (!points.empty() && now - points.front().time > time) points.pop_front();
  if (!emitting) return;
  const Vec3 p = transform()->position();
  if (points.empty() || glm::distance(points.back().position, p) >= minVertexDistance)
    points.push_back({p, now});
}
