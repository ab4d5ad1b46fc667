/*
 * Queues the start of the game scene as steps that share one Build record. The first loads and
 * checks the content, names the layers and creates the services. Later ones assemble the road,
 * ball and camera, then the background and free camera, then the game object, and the last wires
 * the run to the screens and wakes the game. Steps read pointers that earlier ones stored, so
 * their order is fixed. A step returns an empty string on success and the reason on failure.
 */
#include "scene/default_scene.h"

#include <memory>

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
  // The direction is lookAt minus position, so the two points must differ and must not lie
  // straight above one another: either case leaves no usable direction to turn towards.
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

void AddDefaultSceneSteps(StartSteps& steps) {
  // What the steps build, handed on from one to the next.
  struct Build {
    SceneContent content;
    RoadBuilder* road = nullptr;
    Ox_BallMover* ball = nullptr;
    GameObject* rig = nullptr;
    GameObject* eye = nullptr;
    Ox_Game* game = nullptr;
    Ox_UIProc* ui = nullptr;
  };
  // Each step's lambda copies this pointer, so the record outlives this function and lasts as long
  // as a step still holds it.
  auto build = std::make_shared<Build>();
  steps.Add([build] {
    Result<SceneContent> content = LoadSceneContent();
    if (!content) return content.error;
    if (std::string e = CheckPlayGeometry(*content); !e.empty()) return e;
    // Nothing has been created before both checks pass, so refused content leaves no half-built
    // scene.
    build->content = std::move(*content);
    // The road's templates look up the "Road" layer by name, so the names must be set before the
    // next step.
    scene_layers::Configure();
    Services(build->content.sounds);
    return std::string();
  });
  steps.Add([build] {
    build->road = AssembleRoad(build->content);
    build->ball = AssembleBall(build->content);
    build->rig = CameraRig(build->content.stage.camera);
    // Found by name, so the string must match the one CameraRig gives the child.
    build->eye = build->rig->FindChild("Main Camera");
    return std::string();
  });
  steps.Add([build] {
    if (std::string e = AssembleBackground(build->eye); !e.empty()) return e;
    return AssembleFreeCamera(build->eye);
  });
  steps.Add([build, &steps] {
    GameObject* gameObj = CreateObject("Game");
    gameObj->SetActive(false);  // wired first, then woken
    auto* meter = gameObj->AddComponent<FireBallProc>();
    const FireMeterDef& tuning = build->content.ball.fireMeter;
    meter->m_killsToStart = tuning.killsToStart;
    meter->m_fillSpeed = tuning.fillSpeed;
    meter->m_unfillSpeed = tuning.unfillSpeed;
    meter->m_fireSpeed = tuning.fireSpeed;
    auto* game = build->game = gameObj->AddComponent<Ox_Game>();
    game->m_ballMover = build->ball;
    game->m_roadBuilder = build->road;
    game->m_camera = build->rig;
    game->m_bg = build->rig->GetComponentInChildren<Ox_BGColor>();
    game->m_moments = AssembleRunMoments(build->content, gameObj, build->eye);
    // This adds steps from inside a running one, hence the captured reference. The last step
    // dereferences ui, so it must have been filled in through this address by then.
    AddScreenSteps(steps, game, &build->ui);
    return std::string();
  });
  steps.Add([build] {
    AssembleAds(build->ui->gameObject());
    WireRun(build->game, build->ui);
    AssembleLevelTable();
    // Woken only after WireRun has connected the listeners, so no announcement made on waking is
    // missed.
    build->game->gameObject()->SetActive(true);
    return std::string();
  });
}
