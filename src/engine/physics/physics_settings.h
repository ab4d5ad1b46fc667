// Process-wide physics settings behind Physics:: (layer names, the layer matrix, gravity), as the
// simulation reads them.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace physics_detail {

/// True unless the two layers were told to ignore each other. Out-of-range layers collide.
bool LayersCollide(int a, int b);
/// True when the layer ignores every layer, itself included.
bool LayerMeetsNothing(int layer);
/// Grows whenever the layer matrix changes, so worlds know to refilter their pairs.
uint64_t LayerMatrixVersion();
/// Grows whenever the gravity changes.
uint64_t GravityVersion();

}  // namespace physics_detail
