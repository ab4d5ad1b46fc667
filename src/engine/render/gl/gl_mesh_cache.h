// GPU copies of the game's meshes, made on first draw and freed once the game lets go of the
// mesh. Each copy has its own vertex array whose per-instance attributes are pointed into the
// frame's instance buffer before each batch.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <memory>
#include <unordered_map>

#include "platform/render.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vertexArray = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

/// Bytes of one instance: the model matrix (16 floats) and the colour (4 floats).
constexpr GLsizei kInstanceStride = 20 * sizeof(float);

class GlMeshCache {
 public:
  GlMeshCache() = default;
  /// Frees every copy; the context must still be current.
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  /// The copy of `mesh`, uploaded on the first call. A mesh without normals is shaded flat:
  /// its triangles get their own corners. Cost: one upload per mesh, then a map lookup.
  const GpuMesh& Get(const Mesh& mesh);
  /// Points the instance attributes of `mesh` at `buffer`, from instance `first` on.
  static void BindInstances(const GpuMesh& mesh, GLuint buffer, size_t first);
  /// Frees the copies of meshes that no longer exist. Cost: a walk of the cache.
  void Sweep();
  size_t size() const { return meshes_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    GpuMesh gpu;
  };
  static GpuMesh Upload(const MeshData& mesh);
  static void Free(GpuMesh& mesh);

  std::unordered_map<const MeshData*, Entry> meshes_;
};

}  // namespace engine::gl
