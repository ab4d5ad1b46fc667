/*
 * Gives the level table's component an object of its own.
 */
#include "road/level_file/road_config.h"
#include "scene/assembly.h"

void AssembleLevelTable() {
  CreateObject("RoadConfig")->AddComponent<RoadConfig>();
}
