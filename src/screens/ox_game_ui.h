// The in-run display: level numbers at the ends of the progress bar, score, balance, the fire
// ring and the warning that fire is about to run out. The run pushes every value into it.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class FireBallProc;

class Ox_GameUI : public Behaviour<Ox_GameUI> {
 public:
  Ref<GameObject> m_core;  // its direct children's images take the level colour
  Ref<Text> m_txtNumL;
  Ref<Text> m_txtNumR;
  Ref<Image> m_imgBar;
  Ref<Text> m_txtScore;
  Ref<Text> m_txtMoney;
  Ref<GameObject> m_objWarning;
  Ref<GameObject> m_circleBar;
  Ref<Image> m_imgCircleBar;
  float m_targetCircleAmount = 0;

  void RemapRefs(const CloneMap& map) override;
  void Start() override;
  void FixedUpdate() override;

  void UpdateUI(float progress, int scores, float money);
  void SetColor(const Color& c);
  void ShowFireBar(bool show, const Color& color);
  void ShowWarningFire(bool show);
  /// The fire ring and the warning as the meter stands this frame.
  void ShowFireMeter(const FireBallProc& fire);
  void UpdateFireBar(float progress) { m_targetCircleAmount = progress; }
  void SetScoreColor(const Color& color, bool bold);
};
