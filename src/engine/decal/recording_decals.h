// Headless decals: no geometry is projected (there is nothing to see); the projections asked
// for are counted.
#pragma once

#include "engine/decal/decal_backend.h"

namespace engine {

class RecordingDecals : public DecalBackend {
 public:
  Mesh Project(const DecalProjector&) override {
    ++projections_;
    return nullptr;
  }
  int projections() const { return projections_; }

 private:
  int projections_ = 0;
};

}  // namespace engine
