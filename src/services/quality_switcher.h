// QualitySwitcher: on the very first launch, watches the frame rate for a while and lowers the
// graphics quality one level if the device keeps dropping frames. Later launches never test
// again and start at the engine's configured level: the lowered level is not stored.
#pragma once

#include <cstdint>

#include "platform/scene.h"

class QualitySwitcher : public Behaviour<QualitySwitcher> {
 public:
  /// Seconds between samples while measuring.
  static constexpr float kSampleInterval = 0.3f;

  float m_delayTime = 4.0f;     // seconds after the first frame before measuring starts
  float m_analyzeTime = 12.0f;  // seconds of measuring
  int32_t m_minFPS = 28;        // a sample below this frame rate is slow
  int32_t m_numMinimals = 10;   // slow samples that lower the quality

  /// Starts measuring when "quality_test" is not yet 1, then stores it as 1 either way.
  void Start() override;
  /// The frame rate of this frame, 1 / frame time, truncated; a frame time of 0 reads as the
  /// fastest rate there is.
  static int32_t CalcFPS();

  int32_t slowSamples() const { return m_counterMins; }
  bool measuring() const { return IsInvoking("proc"); }

 private:
  void proc();

  int32_t m_counterMins = 0;
  float m_startTime = 0;
};
