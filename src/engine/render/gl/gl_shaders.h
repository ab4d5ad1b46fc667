// The GLSL bodies of the 3D pass (GLSL ES 3.00 subset; see gl_program.h for the prefix).
#pragma once

namespace engine::gl {

struct ShaderBodies {
  const char* name;
  const char* vertex;
  const char* fragment;
};

/// Instanced meshes lit per vertex: a key light, a sky/ground ambient, a soft rim and a small
/// highlight. Attributes: 0 position, 1 normal, 2-5 the model matrix's columns and 6 the
/// colour, both per instance.
extern const ShaderBodies kLitMesh;
/// The same meshes in their flat colour.
extern const ShaderBodies kUnlitMesh;
/// Screen rectangles at the far plane (0: corners in normalised device coordinates): the
/// gradient times its picture.
extern const ShaderBodies kBackground;
/// World-space triangles of particles, ribbons and sprites: 0 position, 1 uv, 2 colour,
/// premultiplied, times the texture.
extern const ShaderBodies kQuads;
/// Screen rectangles (0: corners in normalised device coordinates) that copy the 3D picture in
/// `uScene` under them with its stair-stepped edges softened; `uTexel` is one of its pixels in
/// texture units.
extern const ShaderBodies kSmoothEdges;
/// Every program of the pass, for building and for checking them.
inline const ShaderBodies* const kAllShaders[] = {&kLitMesh, &kUnlitMesh, &kBackground, &kQuads,
                                                  &kSmoothEdges};

}  // namespace engine::gl
