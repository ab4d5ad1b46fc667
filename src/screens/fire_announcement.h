// The first seconds of fire mode, announced: a big word pops in over the play and fades.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class FireBallProc;

class FireAnnouncement : public Behaviour<FireAnnouncement> {
 public:
  Ref<FireBallProc> m_fire;
  Ref<Text> m_text;
  float m_seconds = 1.4f;

  void RemapRefs(const CloneMap& map) override;
  void Awake() override;
  void Update() override;

 private:
  bool m_wasOn = false;
  float m_age = -1;   // < 0: nothing to announce
  float m_alpha = 1;  // the text's own
};
