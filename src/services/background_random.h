// BackgroundRandom: a new random background picture each time the player goes on to the next
// level. The first one created is the one the game reaches.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_singleton.h"

class BackgroundRandom : public FirstCreated<BackgroundRandom> {
 public:
  Ref<SpriteRenderer> sr;      // the background
  std::vector<Sprite> sprite;  // the pictures to choose from

  void Awake() override;
  void RemapRefs(const CloneMap& map) override { map(sr); }
  /// Shows a uniformly drawn picture (one draw of the game's generator); the same one may come
  /// twice in a row. An empty set is a scene error: asserts, then nothing changes.
  void bgChange();
};
