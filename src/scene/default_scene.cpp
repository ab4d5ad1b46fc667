#include "scene/default_scene.h"

#include "platform/render.h"
#include "road/road_builder.h"
#include "run/fire_ball_proc.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"
#include "run/run_moments.h"
#include "scene/assembly.h"
#include "scene/play_geometry.h"
#include "scene/scene_content.h"
#include "screens/ox_ui_proc.h"
#include "services/camera_scaler.h"
#include "services/ox_bg_color.h"
#include "services/quality_switcher.h"
#include "services/sounds_man.h"
#include "services/timer_call.h"

namespace {

GameObject* CameraRig(const CameraContent& c) {
  GameObject* rig = CreateObject("CameraRig");
  GameObject* eye = CreateObject("Main Camera", rig);
  eye->transform()->SetLocalPosition(c.position);
  eye->transform()->SetLocalRotation(
      glm::quatLookAtLH(glm::normalize(c.lookAt - c.position), Vec3(0, 1, 0)));
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = c.fieldOfView;
  eye->AddComponent<CameraScaler>();
  return rig;
}

// The game's sound effects, each a source named after the effect, the delayed calls and the
// first launch's quality test.
void Services(const std::vector<SoundDef>& sounds) {
  CreateObject("Quality")->AddComponent<QualitySwitcher>();
  GameObject* obj = CreateObject("Sounds");
  obj->AddComponent<SoundsMan>();
  obj->AddComponent<TimerCall>();
  for (const SoundDef& def : sounds) {
    auto* source = CreateObject(def.name, obj)->AddComponent<AudioSource>();
    source->clip = def.name;
    source->volume = def.volume;
    source->pitch = def.pitch;
    source->loop = def.loop;
  }
}

}  // namespace

std::string BuildDefaultScene() {
  Result<SceneContent> content = LoadSceneContent();
  if (!content) return content.error;
  if (std::string e = CheckPlayGeometry(*content); !e.empty()) return e;
  scene_layers::Configure();
  Services(content->sounds);

  RoadBuilder* road = AssembleRoad(*content);
  Ox_BallMover* ball = AssembleBall(*content);
  GameObject* rig = CameraRig(content->stage.camera);
  GameObject* eye = rig->FindChild("Main Camera");
  if (std::string e = AssembleBackground(eye); !e.empty()) return e;
  if (std::string e = AssembleFreeCamera(eye); !e.empty()) return e;

  GameObject* gameObj = CreateObject("Game");
  gameObj->SetActive(false);  // wired first, then woken
  auto* meter = gameObj->AddComponent<FireBallProc>();
  const FireMeterDef& tuning = content->ball.fireMeter;
  meter->m_killsToStart = tuning.killsToStart;
  meter->m_fillSpeed = tuning.fillSpeed;
  meter->m_unfillSpeed = tuning.unfillSpeed;
  meter->m_fireSpeed = tuning.fireSpeed;
  auto* game = gameObj->AddComponent<Ox_Game>();
  game->m_ballMover = ball;
  game->m_roadBuilder = road;
  game->m_camera = rig;
  game->m_bg = rig->GetComponentInChildren<Ox_BGColor>();
  game->m_moments = AssembleRunMoments(*content, gameObj, eye);
  std::string error;
  Ox_UIProc* ui = AssembleScreens(game, error);
  if (!ui) return error;
  AssembleAds(ui->gameObject());
  WireRun(game, ui);
  AssembleLevelTable();
  gameObj->SetActive(true);
  return {};
}
