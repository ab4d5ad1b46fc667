// Meshes made in code: the primitives the game's objects are built from.
#pragma once

#include <vector>

#include "platform/render.h"

namespace MeshShapes {
/// A UV sphere of `radius` about the origin. `rings` >= 2, `segments` >= 3.
Mesh Sphere(float radius, int rings = 12, int segments = 18);
/// A box of `size` centred on the origin, flat-shaded.
Mesh Box(const Vec3& size);
/// An upright cylinder of `radius` from y = -height/2 to +height/2, with caps.
Mesh Cylinder(float radius, float height, int segments = 24);
/// A slice of a flat ring: radii `inner` to `outer`, `thickness` tall (centred on y = 0),
/// spanning `degrees` about the -z axis, in the frame of the ring's centre shifted so that the
/// slice's own centre `centre` is the origin.
struct RingSlice {
  Mesh mesh;
  std::vector<Vec3> hull;  // corner points, for a convex collider
  Vec3 centre;             // where the slice's origin sits in the ring's frame
};
RingSlice RingSector(float inner, float outer, float thickness, float degrees, int steps = 6);
/// A square in the xy plane, `size` wide, facing -z (towards a camera in front).
Mesh Quad(float size);
}  // namespace MeshShapes
