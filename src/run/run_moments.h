// The looks of a run's two endings: at a crash the picture holds still a moment (a hit-stop
// of the looks alone: the run's clock and rules go on), then the camera shakes and the ball
// bursts in its colour; at the finish confetti in the palette's colours flies up. Nothing here
// touches the run's rules or timing: the run controller tells it what happened, after the fact.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

struct Ox_Skin;

class RunMoments : public Behaviour<RunMoments> {
 public:
  Ref<GameObject> m_eye;       // the camera, shaken about its place in the rig
  Ref<GameObject> m_burst;     // template: one particle system
  Ref<GameObject> m_confetti;  // template: one particle system, played once per colour
  float m_shakeSeconds = 0.35f;
  float m_shakeAmplitude = 0.1f;
  float m_hitStopSeconds = 0;  // before the burst and the shake

  void RemapRefs(const CloneMap& map) override;
  void Awake() override;
  void Update() override;

  /// The ball died at `ballPos` (world) showing `ballColor`.
  void Crash(const Vec3& ballPos, const Color& ballColor);
  /// The ball reached the finish at `ballPos` on a road of palette `skin`.
  void Finish(const Vec3& ballPos, const Ox_Skin& skin);
  /// Whether the crash's picture holds still: the camera waits too.
  bool holding() const { return m_burstDue; }
  /// Stops a shake still running, or one still held back: the camera is back in its place.
  void Calm();

 private:
  void Spray(const GameObject* templ, const Vec3& pos, const Color& color);

  void Shake();

  Vec3 m_eyeHome{0};
  float m_shakeLeft = 0;
  float m_hitStopLeft = 0;
  bool m_burstDue = false;
  Vec3 m_burstPos{0};
  Color m_burstColor{1};
};
