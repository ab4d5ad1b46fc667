// What one camera draws in a frame, gathered from the renderers of the active scene objects
// without touching a GPU: mesh copies batched by mesh and shader, camera-facing particle quads,
// trail ribbons, sprite quads and the background gradient. The GL backend turns each batch into
// one draw call; tests read the list headless.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/camera_view.h"
#include "platform/render.h"

namespace engine {

/// One copy of a mesh: its world matrix and its material colour.
struct MeshInstance {
  Mat4 model;
  Color color;
};

/// Copies of one mesh drawn with one shader: one instanced draw call. Copies of every material
/// of that shader share a batch, since a material here differs only in its colour.
struct MeshBatch {
  Mesh mesh;
  bool lit = true;
  std::vector<MeshInstance> instances;
};

/// A corner of a particle, ribbon or sprite triangle in world space.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

/// Sprite triangles sharing a texture.
struct SpriteBatch {
  Texture texture;
  std::vector<QuadVertex> vertices;
};

/// A full-screen background: a gradient from `bottom` ("_Color0") to `top` ("_Color1"),
/// multiplied with a picture (a sprite's, or the material's texture) when there is one.
struct Gradient {
  Color bottom, top;
  Texture picture;               // null: the plain gradient
  Rect pictureRect{0, 0, 1, 1};  // the part of the picture shown, in fractions of its size
};

struct DrawList {
  std::optional<Gradient> background;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> blended;     // colour alpha below 1, copies back to front
  std::vector<QuadVertex> particles;  // triangles, back to front
  std::vector<QuadVertex> trails;     // triangles
  std::vector<SpriteBatch> sprites;   // one per texture
  // Where each mesh and sprite may land, in normalised device coordinates: the edge pass
  // softens these parts of the picture only.
  std::vector<Rect> solidAreas;
  int culledMeshes = 0;      // copies outside the view
  int droppedParticles = 0;  // over the per-system cap

  /// Empties the list, keeping its storage for the next frame.
  void Clear();
  /// The instanced and plain draws this list needs.
  int DrawCount() const;
};

struct DrawListLimits {
  int maxParticlesPerSystem = 0;  // the oldest ones of a system beyond it are left out; 0: all
};

/// Gathers the draw list of `view` from the enabled renderers on active objects under `root`,
/// leaving out every canvas and what lies under it.
/// Reuses `out`'s storage. Main thread, after the frame's update; cost: one walk of the scene.
class DrawListBuilder {
 public:
  void Build(const GameObject& root, const CameraView& view, const DrawListLimits& limits,
             DrawList& out);

 private:
  struct Bounds {
    std::weak_ptr<const MeshData> mesh;
    Vec3 lo{0.0f}, hi{0.0f};
  };
  struct Particle {
    Vec3 position;
    float size, depth;
    Color color;
  };

  /// `offset`: from where the object is to where it is drawn (StepInterpolation).
  void Visit(const GameObject& object, Vec3 offset);
  void AddMesh(const MeshRenderer& renderer, const Vec3& offset);
  void AddParticles(const ParticleSystem& system);
  void AddTrail(const TrailRenderer& trail, const Vec3& offset);
  void AddSprite(const SpriteRenderer& sprite, const Vec3& offset);
  /// Takes the first gradient renderer as the background; later ones are left out.
  void SetBackground(const Material& material, const Color& tint, const Sprite* sprite);
  void EmitParticles();
  /// False (counted as culled) for a box (`lo`..`hi` in the units of `model`) outside the view;
  /// else notes where it lands.
  bool Sees(const Mat4& model, const Vec3& lo, const Vec3& hi);
  const Bounds& BoundsOf(const Mesh& mesh);
  MeshBatch& BatchFor(std::vector<MeshBatch>& batches, const Mesh& mesh, bool lit);

  const CameraView* view_ = nullptr;
  DrawList* out_ = nullptr;
  DrawListLimits limits_;
  std::vector<Particle> particles_;
  std::unordered_map<const MeshData*, Bounds> bounds_;
};

/// The enabled cameras on active objects under `root`, in increasing depth (scene order among
/// equal depths).
std::vector<const Camera*> ActiveCameras(const GameObject& root);

}  // namespace engine
