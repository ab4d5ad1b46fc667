// A catalogue of part templates looked up by index, clamped into the list.
#pragma once

#include <vector>

#include "platform/scene.h"

class RoadParts : public Behaviour<RoadParts> {
 public:
  std::vector<Ref<GameObject>> m_listParts;
  std::vector<Ref<GameObject>> m_listFinishParts;

  void RemapRefs(const CloneMap& map) override;

  /// The template at `i` clamped to the list; null when the list is empty.
  GameObject* GetPart(int i) const { return Clamped(m_listParts, i); }
  GameObject* GetFinishPart(int i) const { return Clamped(m_listFinishParts, i); }

 private:
  static GameObject* Clamped(const std::vector<Ref<GameObject>>& list, int i);
};
