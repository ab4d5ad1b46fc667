#include "platform/physics.h"
#include "scene/assembly.h"

namespace scene_layers {

void Configure() {
  Physics::SetLayerName(8, "Ball");
  Physics::SetLayerName(9, "Road");
  Physics::SetLayerName(10, "KILLED");
  // What has broken away touches nothing: not the ball, the road or other pieces.
  for (int layer : {0, 8, 9, 10}) Physics::IgnoreLayerCollision(10, layer);
}

}  // namespace scene_layers
