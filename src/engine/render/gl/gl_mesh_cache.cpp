/*
 * Turns mesh data into GPU buffers and a vertex array, keyed by the mesh's address. Get uploads on
 * first use and hands out the stored copy; BindInstances must then run before a draw, since Upload
 * leaves the per-instance attributes without a buffer. The weak pointer in an entry tells whether
 * the address still belongs to the same mesh, without keeping that mesh alive. Sweep and the
 * destructor give the GL names back through Free.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <vector>

namespace engine::gl {

namespace {

struct Vertex {
  Vec3 position, normal;
};

// Corners per triangle with the face normal, for meshes that come without normals.
void FlatVertices(const MeshData& mesh, std::vector<Vertex>& vertices,
                  std::vector<uint32_t>& indices) {
  // An incomplete last triangle is ignored: with 7 indices the loop runs for i = 0 and 3 and stops
  // at 6.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 &a = mesh.positions[mesh.indices[i]], &b = mesh.positions[mesh.indices[i + 1]],
               &c = mesh.positions[mesh.indices[i + 2]];
    const Vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has a zero cross product, which normalize would divide by zero; it
    // gets an upward normal instead.
    const Vec3 normal = glm::dot(n, n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    for (const Vec3* p : {&a, &b, &c}) {
      indices.push_back(static_cast<uint32_t>(vertices.size()));
      vertices.push_back({*p, normal});
    }
  }
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : meshes_) Free(entry.gpu);
}

const GpuMesh& GlMeshCache::Get(const Mesh& mesh) {
  Entry& entry = meshes_[mesh.get()];
  // An expired entry is a dead mesh whose address this one reuses.
  if (entry.source.expired()) {
    // A new entry has an empty weak pointer, which also counts as expired, so first use and
    // address reuse share this path. Free does nothing on the zero names of a new entry.
    Free(entry.gpu);
    entry.source = mesh;
    entry.gpu = Upload(*mesh);
  }
  // The reference survives later insertions into the map, but not a Sweep that erases the entry.
  return entry.gpu;
}

GpuMesh GlMeshCache::Upload(const MeshData& mesh) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  const bool smooth = mesh.normals.size() == mesh.positions.size();
  if (smooth) {
    vertices.reserve(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i)
      vertices.push_back({mesh.positions[i], mesh.normals[i]});
    // Indices past the positions would read outside the buffer: such triangles are left out.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      if (mesh.indices[i] < vertices.size() && mesh.indices[i + 1] < vertices.size() &&
          mesh.indices[i + 2] < vertices.size())
        indices.insert(indices.end(), mesh.indices.begin() + i, mesh.indices.begin() + i + 3);
  } else {
    MeshData checked = mesh;
    std::erase_if(checked.indices, [&](uint32_t i) { return i >= mesh.positions.size(); });
    checked.indices.resize(checked.indices.size() / 3 * 3);
    FlatVertices(checked, vertices, indices);
  }

  GpuMesh gpu;
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  // Attributes 2 to 6 advance once per instance, not per vertex: four matrix columns and the
  // colour.
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The vertex array records this binding, so it has to be made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return gpu;
}

void GlMeshCache::BindInstances(const GpuMesh& mesh, GLuint buffer, size_t first) {
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // With first = 3 the base is 3 * 80 = 240 bytes, and the five attributes start at 240, 256, 272,
  // 288 and 304. Moving the pointers stands in for a base instance, which the draw call does not
  // take.
  const size_t base = first * kInstanceStride;
  for (GLuint a = 0; a < 5; ++a)
    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    // GpuMesh has no destructor, so erasing the entry without this would leak its GL objects.
    Free(it->second.gpu);
    it = meshes_.erase(it);
  }
}

void GlMeshCache::Free(GpuMesh& mesh) {
  if (mesh.vertexArray) glDeleteVertexArrays(1, &mesh.vertexArray);
  if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
  if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
  // Zeroed names make a second Free harmless.
  mesh = {};
}

}  // namespace engine::gl
