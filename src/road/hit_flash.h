// A wall flashing where the ball hit it: it lights up white and fades back to its own look,
// then shares its material again (walls keep their one shared colour).
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class HitFlash : public Behaviour<HitFlash> {
 public:
  float m_seconds = 0.35f;

  /// Flashes `part` from now on; a part already flashing starts over.
  static void Flash(GameObject& part);

  void Update() override;

 private:
  MaterialRef m_shared;  // the look to return to
  float m_age = 0;
};
