// Decals: a mesh projected onto the scene geometry inside a box, drawn by the mesh renderer on
// the same object with that renderer's material.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class DecalProjector : public Behaviour<DecalProjector> {
 public:
  /// The box, centred on the object, in local units; the decal projects along the object's
  /// forward axis (+z) through its depth.
  Vec3 size{1, 1, 1};

  /// Projects the decal now and hands the mesh to the object's mesh renderer (if any). Cost: a
  /// query of the geometry under the box; call it when the decal is placed, not every frame.
  void RebuildNow();
  /// The mesh of the last projection; null before the first or when nothing is under the box.
  const Mesh& projectedMesh() const { return projected_; }

 private:
  Mesh projected_;
};
