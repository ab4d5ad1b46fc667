#include "scene/default_scene.h"

#include "platform/scene.h"

void BuildDefaultScene() {
  // The camera rig that the run follows the ball with.
  GameObject* rig = CreateObject("CameraRig");
  CreateObject("Main Camera", rig)->transform()->SetLocalPosition({0, 2.5f, -6.0f});
}
