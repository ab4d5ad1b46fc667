/*
 * Has the decal backend project the box, keeps the mesh and hands it to the object's MeshRenderer
 * if there is one; the headless backend gives a null mesh.
 */
#include "engine/decal/decal_backend.h"
#include "engine/decal/recording_decals.h"

void DecalProjector::RebuildNow() {
  projected_ = Service<engine::DecalBackend>::Get().Project(*this);
  if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = projected_;
}

template <>
std::unique_ptr<engine::DecalBackend> Service<engine::DecalBackend>::NewHeadless() {
  return std::make_unique<engine::RecordingDecals>();
}
