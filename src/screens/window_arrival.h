// A window that arrives instead of appearing: after a wait its backdrop fades in and its panel
// pops to full size. Only the looks move: the window is shown and traced from its first frame;
// while it waits nothing of it is drawn, so a crash stays in view.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class WindowArrival : public Behaviour<WindowArrival> {
 public:
  Ref<Image> m_backdrop;  // fades from clear to the colour it was built with
  Ref<GameObject> m_panel;
  float m_seconds = 0.4f;  // real time, so a paused game still sees it arrive
  float m_delay = 0;       // real time before it starts to arrive
  float m_fromScale = 0.6f;

  void RemapRefs(const CloneMap& map) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// Whether any of it is drawn yet.
  bool arriving() const { return m_age >= m_delay; }

  /// How far the panel has grown at share `t` of the arrival: past full size near the end,
  /// then back, as a pop does. 0 at 0 and exactly 1 from 1 on.
  static float PopCurve(float t);

 private:
  void Apply(float t);

  float m_alpha = 1;  // the backdrop's own alpha
  float m_age = 0;
};
