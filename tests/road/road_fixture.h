// A bare engine with a small road: a figure template of a few box-shaped parts, a finish
// template with its bumping core, coloured top and arrival object, and a road builder wired to
// its root and pole.
#pragma once

#include <vector>

#include "effects/ox_effect_proc.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/ox_finish_line.h"
#include "road/ox_skin.h"
#include "road/road_builder.h"
#include "support/engine_fixture.h"

class RoadFixture : public EngineFixture {
 protected:
  static constexpr int kParts = 6;

  void SetUp() override {
    EngineFixture::SetUp();
    shape = MakeShape(kParts);
    GameObject* road = CreateObject("Road");
    core = CreateObject("RoadCore", road);
    pole = CreateObject("Pole", road);
    builder = road->AddComponent<RoadBuilder>();
    builder->m_objCore = core;
    builder->m_objCylinder = pole;
    builder->m_prefFinish = MakeFinish();
    builder->m_settings = {RoadSettings{}};
    builder->m_seetingsLoop = {RoadSettings{}};
    skin.colObj1 = {1, 0, 0, 1};
    skin.colObj2 = {0, 0, 1, 1};
    skin.colWall = {0, 1, 0, 1};
    skin.colBall = {0, 0.5f, 1, 1};
  }
  /// A shape template: the figure with its bump runner and one trigger part at radius 1.
  static GameObject* MakeShape(int parts) {
    GameObject* figure = CreateTemplate("Figure");
    figure->AddComponent<Ox_Figure>()->m_numParts = parts;
    figure->AddComponent<Ox_EffectProc>();
    GameObject* part = CreateObject("Part", figure);
    part->transform()->SetLocalPosition({0, 0, -1});
    part->AddComponent<Ox_FigurePart>();
    part->AddComponent<MeshRenderer>();
    auto* box = part->AddComponent<BoxCollider>();
    box->SetSize({0.8f, 0.1f, 0.5f});
    box->SetTrigger(true);
    part->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    return figure;
  }

  static GameObject* MakeFinish() {
    GameObject* finish = CreateTemplate("Finish");
    auto* line = finish->AddComponent<Ox_FinishLine>();
    finish->AddComponent<BoxCollider>()->SetSize({3, 0.2f, 3});
    GameObject* bumper = CreateObject("Core", finish);
    bumper->AddComponent<Ox_EffectProc>();
    GameObject* top = CreateObject("Top", bumper);
    line->m_coreObj = bumper;
    line->m_topObj = top->AddComponent<MeshRenderer>();
    line->m_prefParts = CreateTemplate("Arrival");
    return finish;
  }

  /// Figure `k` of the road built last (the old road must have gone: step a frame between).
  Ox_Figure* Figure(size_t k) const { return core->child(k)->GetComponent<Ox_Figure>(); }
  static std::vector<bool> Walls(const Ox_Figure& figure) {
    std::vector<bool> walls;
    for (const auto& part : figure.parts()) walls.push_back(part->IsWall());
    return walls;
  }
  /// The wall flags of every figure of the road, top to bottom.
  std::vector<std::vector<bool>> RoadWalls(int length) const {
    std::vector<std::vector<bool>> walls;
    for (int k = 0; k < length; ++k) walls.push_back(Walls(*Figure(k)));
    return walls;
  }

  GameObject* shape = nullptr;
  GameObject* core = nullptr;
  GameObject* pole = nullptr;
  RoadBuilder* builder = nullptr;
  Ox_Skin skin;
};
