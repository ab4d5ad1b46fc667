#include <algorithm>
#include <string>

#include "effects/effects.h"
#include "platform/mesh_shapes.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/ox_finish_line.h"
#include "road/road_builder.h"
#include "road/rotate_spin.h"
#include "scene/assembly.h"
#include "scene/play_geometry.h"

namespace {

// Only one part is modelled, as a child of the figure; m_numParts carries how many make up the
// ring.
GameObject* ShapeTemplate(const ShapeDef& def) {
  GameObject* figure = CreateTemplate("Figure_" + def.name);
  figure->AddComponent<Ox_Figure>()->m_numParts = def.parts;
  figure->AddComponent<Ox_EffectProc>();

  // Each part gets an equal share of the circle less the gap: 8 parts with a gap of 2 give 45 - 2
  // = 43 degrees.
  const float degrees = 360.0f / static_cast<float>(def.parts) - def.gapDegrees;
  MeshShapes::RingSlice slice =
      MeshShapes::RingSector(def.innerRadius, def.outerRadius, def.thickness, degrees);
  GameObject* part = CreateObject("Part", figure);
  part->SetLayer(Physics::NameToLayer("Road"));
  part->transform()->SetLocalPosition(slice.centre);
  part->AddComponent<Ox_FigurePart>();
  part->AddComponent<Ox_Brick>();
  part->AddComponent<MeshRenderer>()->mesh = slice.mesh;
  auto* hull = part->AddComponent<ConvexHullCollider>();
  // The points are moved out, so slice.hull must not be read after this; the mesh was taken above.
  hull->SetPoints(std::move(slice.hull));
  // As a trigger the part reports the ball's touch without physically stopping it.
  hull->SetTrigger(true);
  // Held in place with the road until the figure breaks and clears the constraints.
  auto* body = part->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  part->AddComponent<StepInterpolation>();  // the flight of a broken figure's parts
  // Has no effect while the constraints hold; once they are cleared the part falls.
  body->SetUseGravity(true);
  return figure;
}

// One burst of 40 particles with no steady rate. The template is inactive and plays on awake, so
// the burst belongs to a copy that is switched on, not to the template.
GameObject* ArrivalTemplate() {
  GameObject* arrival = CreateTemplate("Arrival");
  arrival->SetActive(false);
  auto* burst = arrival->AddComponent<ParticleSystem>();
  burst->settings = {.duration = 0.5f,
                     .playOnAwake = true,
                     .burstCount = 40,
                     .rateOverTime = 0,
                     .startLifetime = 1.2f,
                     .startSpeed = 3.5f,
                     .startSize = 0.12f,
                     .gravity = 4.0f,
                     .spreadDegrees = 50,
                     .maxParticles = 40};
  return arrival;
}

GameObject* FinishTemplate(const SceneContent& content) {
  const float r = content.stage.finishRadius, h = content.stage.finishHeight;
  GameObject* finish = CreateTemplate("Finish");
  finish->SetLayer(Physics::NameToLayer("Road"));
  auto* line = finish->AddComponent<Ox_FinishLine>();
  // Once every figure is broken the bounce under the last one lands on the solid, pressed or not.
  const float solidTop = FinishSolidTop(content);
  auto* solid = finish->AddComponent<BoxCollider>();
  solid->SetSize({2 * r, solidTop + h / 2, 2 * r});
  solid->SetCenter({0, (solidTop - h / 2) / 2, 0});
  // The ball crosses the trigger just before it lands and fire mode ends there: the zone lies
  // between the solid's top and the underside of the last figure, so the fire lasts through it.
  const float zoneBottom = solidTop, zoneTop = LastFigureUnderside(content);
  auto* zone = finish->AddComponent<BoxCollider>();
  zone->SetSize({2 * r, zoneTop - zoneBottom, 2 * r});
  zone->SetCenter({0, (zoneTop + zoneBottom) / 2, 0});
  zone->SetTrigger(true);

  GameObject* core = CreateObject("Core", finish);
  core->AddComponent<MeshRenderer>()->mesh = MeshShapes::Cylinder(r, h);
  core->AddComponent<Ox_EffectProc>();
  GameObject* top = CreateObject("Top", core);
  top->transform()->SetLocalPosition({0, h / 2 + 0.01f, 0});
  auto* topRenderer = top->AddComponent<MeshRenderer>();
  topRenderer->mesh = MeshShapes::Cylinder(r * 0.8f, 0.02f);

  line->m_coreObj = core;
  line->m_topObj = topRenderer;
  line->m_prefParts = ArrivalTemplate();
  return finish;
}

}  // namespace

RoadBuilder* AssembleRoad(const SceneContent& content) {
  GameObject* catalogues = CreateObject("Catalogues");
  auto* shapes = catalogues->AddComponent<ShapeMan>();
  // Keeps the content's order, so an index into the catalogue is also the record's index in the
  // shape list.
  for (const ShapeDef& def : content.shapes) shapes->m_list.push_back(ShapeTemplate(def));
  catalogues->AddComponent<Ox_SkinMan>()->m_list = content.palettes;

  GameObject* road = CreateObject("Road");
  GameObject* core = CreateObject("RoadCore", road);
  core->AddComponent<RotateSpin>()->m_speed = content.road.spinSpeed;
  // The pole is 2 units tall at scale 1; the builder stretches it to the road.
  GameObject* pole = CreateObject("Pole", road);
  pole->AddComponent<MeshRenderer>()->mesh = MeshShapes::Cylinder(content.stage.poleRadius, 2.0f);

  auto* builder = road->AddComponent<RoadBuilder>();
  builder->m_objCore = core;
  builder->m_objCylinder = pole;
  builder->m_prefFinish = FinishTemplate(content);
  builder->m_offset = content.road.offset;
  builder->m_rotateStep = content.road.rotateStep;
  builder->m_settings = content.road.settings;
  builder->m_seetingsLoop = content.road.settingsLoop;
  return builder;
}
