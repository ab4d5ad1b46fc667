/*
 * Turns a camera's transform and lens into matrices, world axes and six frustum planes, then
 * answers culling questions from them. MakeCameraView has to fill the view first: SeesSphere reads
 * its planes and ScreenBounds its combined matrix, and neither changes it.
 */
#include "engine/render/camera_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool CameraView::SeesSphere(const Vec3& centre, float radius) const {
  // The normals have unit length, so the left side is a distance in world units: with radius 2, a
  // centre 1.5 outside a plane passes and one 2.5 outside fails.
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

Rect CameraView::ScreenBounds(const Mat4& model, const Vec3& lo, const Vec3& hi) const {
  const Mat4 toClip = viewProjection * model;
  // Starting inside out keeps the size from going negative: a box spanning x 1.5 to 2 leaves low.x
  // at 1, high.x is clipped to 1, and the width is 0.
  Vec2 low(1.0f), high(-1.0f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 p = toClip * Vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                 corner & 4 ? hi.z : lo.z, 1.0f);
    if (p.w <= 1e-4f) return {-1, -1, 2, 2};  // behind the camera: it could be anywhere
    low = glm::min(low, Vec2(p) / p.w);
    high = glm::max(high, Vec2(p) / p.w);
  }
  low = glm::max(low, Vec2(-1.0f));
  high = glm::min(high, Vec2(1.0f));
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

CameraView MakeCameraView(const Camera& camera, float aspect) {
  CameraView v;
  const Transform& t = *camera.transform();
  v.position = t.position() + RenderOffsetOf(*camera.gameObject());
  v.right = glm::normalize(t.right());
  v.up = glm::normalize(t.up());
  v.forward = glm::normalize(t.forward());
  v.background = camera.background;
  // The scene is left-handed: view rows right, up and -forward mirror it into GL's convention.
  v.view = Mat4(1.0f);
  for (int c = 0; c < 3; ++c) {
    v.view[c][0] = v.right[c];
    v.view[c][1] = v.up[c];
    v.view[c][2] = -v.forward[c];
  }
  v.view[3] = Vec4(-glm::dot(v.right, v.position), -glm::dot(v.up, v.position),
                   glm::dot(v.forward, v.position), 1.0f);
  v.projection = glm::perspectiveRH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip,
                                       camera.farClip);
  v.viewProjection = v.projection * v.view;
  // Gribb-Hartmann: the frustum planes are sums and differences of the matrix rows.
  const Mat4 m = glm::transpose(v.viewProjection);
  const Vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                        m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // Dividing w along with the normal keeps the plane where it was.
  for (int i = 0; i < 6; ++i) v.planes[i] = rows[i] / glm::length(Vec3(rows[i]));
  return v;
}

}  // namespace engine
