// A camera's view of the scene as the renderer needs it: matrices, the axes billboards face and
// the frustum that culls what lies outside.
#pragma once

#include "platform/render.h"

namespace engine {

struct CameraView {
  Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Color background = Color::Black();
  /// Inward planes (xyz normal, w offset): a point p is inside when dot(n, p) + w >= 0.
  Vec4 planes[6];

  /// True when a sphere of `radius` about `centre` (world units) may be seen. Cheap.
  bool SeesSphere(const Vec3& centre, float radius) const;
  /// The part of the view a box covers (`lo`..`hi` in the local units of `model`), in
  /// normalised device coordinates clipped to -1..1; the whole view when the box reaches the
  /// camera. Cheap: eight corners.
  Rect ScreenBounds(const Mat4& model, const Vec3& lo, const Vec3& hi) const;
  /// Distance of `point` in front of the camera along its forward axis.
  float Depth(const Vec3& point) const { return glm::dot(point - position, forward); }
};

/// The view of `camera` on a viewport `aspect` wide per unit of height. The scene is
/// left-handed (the camera looks along +z); the view matrix mirrors z into the GL convention.
CameraView MakeCameraView(const Camera& camera, float aspect);

}  // namespace engine
