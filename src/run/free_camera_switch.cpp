/*
 * Reads the current state from whether the free camera's object is active instead of keeping a
 * flag, so the key follows the scene even if something else switches that object.
 */
#include "run/free_camera_switch.h"

#include <cassert>

#include "platform/log.h"

void FreeCameraSwitch::Update() {
  if (Input::GetKeyDown(m_toggleKey)) SetFreeCamera(!freeCameraOn());
}

void FreeCameraSwitch::SetFreeCamera(bool on) {
  assert(m_runCamera && m_freeCamera && "FreeCameraSwitch: wire both cameras");
  if (!m_runCamera || !m_freeCamera || on == freeCameraOn()) return;
  auto* freeCamera = m_freeCamera->GetComponent<Camera>();
  // Pose and lens are copied once; later switches find the free camera where it was left. This
  // comes before activation because Ox_FPCamera::Start stores the rotation that its turns build
  // on.
  if (on && !m_placed && freeCamera) {
    Transform* from = m_runCamera->transform();
    m_freeCamera->transform()->SetPosition(from->position());
    m_freeCamera->transform()->SetRotation(from->rotation());
    freeCamera->fieldOfView = m_runCamera->fieldOfView;
    freeCamera->nearClip = m_runCamera->nearClip;
    freeCamera->farClip = m_runCamera->farClip;
    freeCamera->background = m_runCamera->background;
    freeCamera->depth = m_runCamera->depth;
    m_placed = true;
  }
  m_freeCamera->SetActive(on);
  // Only the Camera component is disabled; its object stays active.
  m_runCamera->SetEnabled(!on);
  LogInfo("CAMERA", on ? "free camera on: W S A D Q E move, hold R and move the mouse to look"
                       : "free camera off: back to the run camera");
}
