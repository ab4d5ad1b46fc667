/*
 * Remaps both template lists for a clone and resolves an index by clamping it.
 */
#include "road/level_file/road_parts.h"

#include <algorithm>

void RoadParts::RemapRefs(const CloneMap& map) {
  map(m_listParts);
  map(m_listFinishParts);
}

GameObject* RoadParts::Clamped(const std::vector<Ref<GameObject>>& list, int i) {
  // An empty list must leave first, because clamp needs an upper bound of at least 0.
  if (list.empty()) return nullptr;
  return list[std::clamp(i, 0, static_cast<int>(list.size()) - 1)].get();
}
