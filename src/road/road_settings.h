// The per-level generation settings of a road.
#pragma once

#include "platform/types.h"

struct RoadSettings {
  int length = 40;          // figures on the road
  int startEmpty = 5;       // wall-free figures at the top
  int fillMain = 10;        // wall chance (%) per part between sectors
  int sectorFill = 50;      // wall chance (%) per part inside sectors
  int sectorLenMin = 6;     // sector length, inclusive lower bound
  int sectorLenMax = 20;    // sector length, exclusive upper bound
  int sectorLenRandom = 5;  // length between sectors, exclusive upper bound
};

template <class Fields>
void JsonFields(Fields& f, RoadSettings& r) {
  f("length", r.length, Within{1, 1000});
  f("startEmpty", r.startEmpty, Within{0, 1000});
  f("fillMain", r.fillMain, Within{0, 100});
  f("sectorFill", r.sectorFill, Within{0, 100});
  f("sectorLenMin", r.sectorLenMin, Within{0, 1000});
  f("sectorLenMax", r.sectorLenMax, Within{0, 1000});
  f("sectorLenRandom", r.sectorLenRandom, Within{0, 1000});
}
