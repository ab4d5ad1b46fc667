// The per-level generation settings of a road.
#pragma once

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
  f("length", r.length);
  f("startEmpty", r.startEmpty);
  f("fillMain", r.fillMain);
  f("sectorFill", r.sectorFill);
  f("sectorLenMin", r.sectorLenMin);
  f("sectorLenMax", r.sectorLenMax);
  f("sectorLenRandom", r.sectorLenRandom);
}
