// FreeCameraSwitch: a key that swaps the run camera for a free-flying test camera (Ox_FPCamera)
// and back. The free camera starts where the run camera is at the first switch and keeps its
// own place after that; the run goes on underneath.
#pragma once

#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"

class FreeCameraSwitch : public Behaviour<FreeCameraSwitch> {
 public:
  Key m_toggleKey = Key::C;
  Ref<Camera> m_runCamera;       // the camera that follows the ball
  Ref<GameObject> m_freeCamera;  // an inactive object with a Camera and an Ox_FPCamera

  void RemapRefs(const CloneMap& map) override {
    map(m_runCamera);
    map(m_freeCamera);
  }
  void Update() override;

  /// Shows the scene through the free camera (true) or the run camera (false).
  void SetFreeCamera(bool on);
  bool freeCameraOn() const { return m_freeCamera && m_freeCamera->activeSelf(); }

 private:
  bool m_placed = false;
};
