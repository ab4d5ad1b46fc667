/*
 * Reads the toggle key from the free camera's content file and sets up a second, inactive camera
 * object, with a switch on the run camera that holds the key and both cameras. The return value is
 * empty on success or says why the file was refused.
 */
#include <string>

#include "platform/content_files.h"
#include "platform/input.h"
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
  const ContentFile& source = content::kFreeCamera;
  Result<Json> json = LoadContent(source);
  if (!json) return json.error;
  Result<FreeCameraFile> file = FromJson<FreeCameraFile>(*json, source.name);
  if (!file) return file.error;
  const std::optional<Key> key = Input::KeyNamed(file->toggleKey);
  if (!key)
    return std::string(source.name) + ": /toggleKey: no key is named \"" + file->toggleKey + "\"";

  // Objects are created only once the key is known, so a failure above leaves the run camera
  // untouched.
  GameObject* freeCamera = CreateObject("Free Camera");
  freeCamera->SetActive(false);
  freeCamera->AddComponent<Camera>();
  freeCamera->AddComponent<Ox_FPCamera>();
  auto* toggle = runCamera->AddComponent<FreeCameraSwitch>();
  toggle->m_toggleKey = *key;
  toggle->m_runCamera = runCamera->GetComponent<Camera>();
  toggle->m_freeCamera = freeCamera;
  return {};
}
