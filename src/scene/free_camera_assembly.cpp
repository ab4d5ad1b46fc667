/*
 * Adds a second, inactive camera and the key switch that leads to it. The file and its key name
 * are checked before any object is created, so a failure leaves the scene unchanged.
 */
#include <string>

#include "platform/input.h"
#include "platform/json.h"
#include "platform/render.h"
#include "run/free_camera_switch.h"
#include "run/ox_fp_camera.h"
#include "scene/assembly.h"

namespace {

struct FreeCameraFile {
  std::string toggleKey = "c";
};
template <class F>
void JsonFields(F& f, FreeCameraFile& r) {
  f("toggleKey", r.toggleKey);
}

}  // namespace

std::string AssembleFreeCamera(GameObject* runCamera) {
  Result<Json> json = LoadContentJson("free_camera");
  if (!json) return json.error;
  Result<FreeCameraFile> file = FromJson<FreeCameraFile>(*json, "free_camera.json");
  if (!file) return file.error;
  const std::optional<Key> key = Input::KeyNamed(file->toggleKey);
  if (!key) return "free_camera.json: /toggleKey: no key is named \"" + file->toggleKey + "\"";

  GameObject* freeCamera = CreateObject("Free Camera");
  // Deactivated before its components are added, so it does not compete with the run camera.
  freeCamera->SetActive(false);
  freeCamera->AddComponent<Camera>();
  freeCamera->AddComponent<Ox_FPCamera>();
  // Sits on the run camera's object, as the free one starts inactive.
  auto* toggle = runCamera->AddComponent<FreeCameraSwitch>();
  toggle->m_toggleKey = *key;
  toggle->m_runCamera = runCamera->GetComponent<Camera>();
  toggle->m_freeCamera = freeCamera;
  return {};
}
