// The level catalogues: the shape and the palette of every level, chosen by the level number.
// Both lists wrap around: with 6 entries level 1 takes entry 1, level 6 entry 0.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/scene_singleton.h"
#include "road/ox_skin.h"

class ShapeMan : public LastCreated<ShapeMan> {
 public:
  std::vector<Ref<GameObject>> m_list;  // shape templates

  const GameObject* GetShape(int level) const;
};

class Ox_SkinMan : public LastCreated<Ox_SkinMan> {
 public:
  std::vector<Ox_Skin> m_list;

  /// Shared and read-only: callers never change the record.
  const Ox_Skin& GetSkin(int i) const;
};
