// Ink marks: the marker on the ball's ink emitter and the fading mark a template may carry.
#pragma once

#include "platform/decal.h"
#include "platform/render.h"
#include "platform/scene.h"

/// Marks the ball's ink emitter; no data, no behaviour.
class Inq : public Behaviour<Inq> {};

/// A mark that fades from opaque to clear over its life of 15 to 25 seconds, then goes.
class InqDot : public Behaviour<InqDot> {
 public:
  void Awake() override;
  void Update() override;
  /// Colours the mark and projects it onto what lies under it.
  void Build(const Color& c);

  float lifeTime() const { return m_lifeTime; }

 private:
  float m_lifeTime = 3;
  float m_time = 0;
  Ref<MeshRenderer> mr;
  Ref<DecalProjector> m_decal;
  Color m_color = Color::Clear();
};

/// The finish's ink trigger: takes contacts and does nothing with them.
class FinishInqDots : public Behaviour<FinishInqDots> {
 public:
  void OnTriggerEnter(Collider&) override {}
};
