// The road at its largest for benchmarks: 200 figures of the 10-part shape, and a restart with
// its first ten figures broken and flying.
#pragma once

#include "app/game_app.h"
#include "road/catalogues.h"
#include "road/ox_figure.h"
#include "road/road_builder.h"
#include "run/ox_game.h"

inline void UseLongestRoad() {
  RoadBuilder& road = *Ox_Game::Instance()->m_roadBuilder;
  RoadSettings longest;
  longest.length = 200;
  road.m_settings = {longest};
  road.m_selectLevel = 0;
  ShapeMan& shapes = *ShapeMan::Instance();
  for (auto& shape : shapes.m_list)
    if (shape->GetComponent<Ox_Figure>()->m_numParts == 10) shapes.m_list = {shape};
}

inline void RestartWithBrokenFigures(app::GameApp& game, float frameSeconds) {
  Ox_Game& run = *Ox_Game::Instance();
  run.Restart();
  game.Frame(frameSeconds);
  GameObject* core = run.m_roadBuilder->m_objCore.get();
  for (int i = 0; i < 10 && i < static_cast<int>(core->childCount()); ++i)
    core->child(i)->GetComponent<Ox_Figure>()->_TriggerEnter(nullptr, Vec3(0));
}
