#include "engine/decal/decal_backend.h"
#include "engine/decal/recording_decals.h"

void DecalProjector::RebuildNow() {
  projected_ = Service<engine::DecalBackend>::Get().Project(*this);
  if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = projected_;
}

template <>
engine::DecalBackend& Service<engine::DecalBackend>::Headless() {
  static engine::RecordingDecals headless;
  return headless;
}
