/*
 * Builds sphere, box, cylinder, ring slice and square meshes from a few measurements. A shape
 * function fills a local Builder with vertices and triangle indices, then Done turns the data into
 * a shared mesh that is read-only from there on. Flat pieces go through Face, which gives them
 * corners and a normal of their own so that edges stay sharp; the sphere and the cylinder wall use
 * radial normals and shade smoothly. Nothing is kept between calls, and sizes and counts are used
 * unchecked.
 */
#include "platform/mesh_shapes.h"

#include "platform/mathf.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

struct Builder {
  MeshData data;
  // Positions and normals grow together, so one index serves both.
  uint32_t Vertex(const Vec3& p, const Vec3& n) {
    data.positions.push_back(p);
    data.normals.push_back(n);
    return static_cast<uint32_t>(data.positions.size() - 1);
  }
  // The order of the corners decides which side is the front: counter-clockwise as the viewer sees
  // it.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  /// A flat quad a-b-c-d, counter-clockwise seen from outside.
  void Face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // Only a, b and c set the normal: they must not lie on one line, where the cross product is
    // zero and has no direction, and d has to be in their plane.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t i = Vertex(a, n), j = Vertex(b, n), k = Vertex(c, n), l = Vertex(d, n);
    Triangle(i, j, k);
    Triangle(i, k, l);
  }
  // Moves the data out, so it must be the last call on a builder.
  Mesh Done() { return std::make_shared<const MeshData>(std::move(data)); }
};

}  // namespace

namespace MeshShapes {

// Rows run from the +y pole down to the -y pole. Both counts are divisors and must be at least 1.
Mesh Sphere(float radius, int rings, int segments) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float v = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the place of the first, so the index arithmetic below needs no
    // wrap-around.
    for (int s = 0; s <= segments; ++s) {
      const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(Mathf::Sin(v) * Mathf::Cos(u), Mathf::Cos(v), Mathf::Sin(v) * Mathf::Sin(u));
      b.Vertex(n * radius, n);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // c lies one row below a: with 8 segments a row has 9 vertices, so r = 1, s = 2 gives a = 11
      // and c = 20. Next to a pole one of the two triangles has practically no area, as the whole
      // row meets there.
      const uint32_t a = r * row + s, c = a + row;
      b.Triangle(a, a + 1, c);
      b.Triangle(a + 1, c + 1, c);
    }
  return b.Done();
}

Mesh Box(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  const auto p = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
  b.Face(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +z
  b.Face(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // -z
  b.Face(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // +x
  b.Face(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // -x
  b.Face(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));      // +y
  b.Face(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // -y
  return b.Done();
}

Mesh Cylinder(float radius, float height, int segments) {
  Builder b;
  const float y0 = -height / 2, y1 = height / 2;
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vec3 d0(Mathf::Cos(a0), 0, Mathf::Sin(a0)), d1(Mathf::Cos(a1), 0, Mathf::Sin(a1));
    // Wall and caps meet at the same points but keep separate vertices, 10 per segment, because
    // their normals differ by a right angle.
    const uint32_t i = b.Vertex(d0 * radius + Vec3(0, y0, 0), d0);
    const uint32_t j = b.Vertex(d1 * radius + Vec3(0, y0, 0), d1);
    const uint32_t k = b.Vertex(d1 * radius + Vec3(0, y1, 0), d1);
    const uint32_t l = b.Vertex(d0 * radius + Vec3(0, y1, 0), d0);
    b.Triangle(i, k, j);
    b.Triangle(i, l, k);
    const uint32_t top = b.Vertex({0, y1, 0}, {0, 1, 0});
    b.Triangle(top, b.Vertex(d1 * radius + Vec3(0, y1, 0), {0, 1, 0}),
               b.Vertex(d0 * radius + Vec3(0, y1, 0), {0, 1, 0}));
    const uint32_t bottom = b.Vertex({0, y0, 0}, {0, -1, 0});
    b.Triangle(bottom, b.Vertex(d0 * radius + Vec3(0, y0, 0), {0, -1, 0}),
               b.Vertex(d1 * radius + Vec3(0, y0, 0), {0, -1, 0}));
  }
  return b.Done();
}

RingSlice RingSector(float inner, float outer, float thickness, float degrees, int steps) {
  // The slice is centred on the -z direction, the side of the ring that faces the camera.
  const float half = degrees * kPi / 360.0f;
  // Vertices are stored relative to the middle of the band, and the offset is returned in the
  // slice: radii 2 and 4 give a centre of (0, 0, -3).
  const float mid = (inner + outer) / 2;
  const Vec3 centre(0, 0, -mid);
  const float y0 = -thickness / 2, y1 = thickness / 2;
  const auto at = [&](float radius, float angle, float y) {
    return Vec3(radius * Mathf::Sin(angle), y, -radius * Mathf::Cos(angle)) - centre;
  };
  Builder b;
  RingSlice slice;
  for (int s = 0; s < steps; ++s) {
    const float a0 = -half + 2 * half * static_cast<float>(s) / static_cast<float>(steps);
    const float a1 = -half + 2 * half * static_cast<float>(s + 1) / static_cast<float>(steps);
    b.Face(at(inner, a1, y1), at(outer, a1, y1), at(outer, a0, y1), at(inner, a0, y1));  // top
    b.Face(at(inner, a0, y0), at(outer, a0, y0), at(outer, a1, y0), at(inner, a1, y0));  // bottom
    b.Face(at(outer, a1, y0), at(outer, a0, y0), at(outer, a0, y1),
           at(outer, a1, y1));  // outer rim
    b.Face(at(inner, a0, y0), at(inner, a1, y0), at(inner, a1, y1),
           at(inner, a0, y1));  // inner rim
  }
  b.Face(at(inner, -half, y0), at(outer, -half, y0), at(outer, -half, y1), at(inner, -half, y1));
  b.Face(at(outer, half, y0), at(inner, half, y0), at(inner, half, y1), at(outer, half, y1));
  for (int s = 0; s <= steps; ++s) {
    const float a = -half + 2 * half * static_cast<float>(s) / static_cast<float>(steps);
    for (float y : {y0, y1}) {
      slice.hull.push_back(at(outer, a, y));
      // Inner points are needed only at the two ends; those between lie within the convex hull of
      // the others. With 4 steps that makes 10 outer and 4 inner points.
      if (s == 0 || s == steps) slice.hull.push_back(at(inner, a, y));
    }
  }
  slice.mesh = b.Done();
  slice.centre = centre;
  return slice;
}

Mesh Quad(float size) {
  Builder b;
  const float h = size / 2;
  // Starting at the right and going left makes the normal point to -z.
  b.Face({h, -h, 0}, {-h, -h, 0}, {-h, h, 0}, {h, h, 0});
  return b.Done();
}

}  // namespace MeshShapes
