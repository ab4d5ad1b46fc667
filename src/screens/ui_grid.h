// Lays the direct children of its object out in rows, left to right from the top, centred in
// the object's rectangle: the shop's skin buttons. Children are placed when the grid wakes and
// starts, and whenever their number changes.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class UiGrid : public Behaviour<UiGrid> {
 public:
  Vec2 cellSize{220, 220};  // canvas units
  Vec2 spacing{30, 30};
  int columns = 4;

  void Awake() override { Arrange(); }
  void Start() override { Arrange(); }
  void Update() override {
    if (gameObject()->childCount() != arranged_) Arrange();
  }
  /// Places every child now.
  void Arrange();

 private:
  size_t arranged_ = 0;
};
