// The device side of decals: projects a decal's box onto the scene geometry.
#pragma once

#include "platform/decal.h"
#include "platform/service.h"

namespace engine {

class DecalBackend {
 public:
  virtual ~DecalBackend() = default;
  /// The part of the geometry inside the decal's box as a mesh in the decal's local space;
  /// null when nothing is there. Main thread; cost: a query of the geometry in the box.
  virtual Mesh Project(const DecalProjector& decal) = 0;
};

}  // namespace engine

template <>
std::unique_ptr<engine::DecalBackend> Service<engine::DecalBackend>::NewHeadless();
