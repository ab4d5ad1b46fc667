// A record of the level table (levels.json) and the table's root. The table is read at start-up
// and can be written back; the generated road does not use it.
#pragma once

#include <vector>

#include "platform/json.h"

struct Ox_Level {
  int numCars = 6;
  int numSegments = 3;
  float carSpeed = 2.0f;
  float minCarDistance = 2.0f;
  float maxCarDistance = 5.0f;
  std::vector<int> listParts;
  std::vector<int> listFinishParts;
};

template <class Fields>
void JsonFields(Fields& f, Ox_Level& r) {
  f("numCars", r.numCars, Within{0, 1000});
  f("numSegments", r.numSegments, Within{0, 1000});
  f("carSpeed", r.carSpeed, Within{-1000, 1000});
  f("minCarDistance", r.minCarDistance, Within{-1000, 1000});
  f("maxCarDistance", r.maxCarDistance, Within{-1000, 1000});
  f("listParts", r.listParts, Within{-1000, 1000});
  f("listFinishParts", r.listFinishParts, Within{-1000, 1000});
}

struct Ox_LevelsData {
  std::vector<Ox_Level> levels;
};

template <class Fields>
void JsonFields(Fields& f, Ox_LevelsData& r) {
  f("levels", r.levels);
}
