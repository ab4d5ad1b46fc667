// Shows and hides an object at each press of a key: the on-screen debug panel.
#pragma once

#include "platform/input.h"
#include "platform/scene.h"

class KeyToggle : public Behaviour<KeyToggle> {
 public:
  Key key = Key::R;
  Ref<GameObject> target;

  void RemapRefs(const CloneMap& map) override { map(target); }
  void Update() override {
    if (target && Input::GetKeyDown(key)) target->SetActive(!target->activeSelf());
  }
};
