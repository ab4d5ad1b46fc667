// The haptic output: short vibration pulses of a few kinds.
#pragma once

#include "platform/service.h"

enum class HapticKind {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact
};

class HapticOutput {
 public:
  virtual ~HapticOutput() = default;
  /// Gives one pulse of `kind`, or nothing on a device without haptics. Returns at once.
  virtual void Play(HapticKind kind) = 0;
};

/// Headless, and desktop (no vibration motor): records the pulses asked for.
template <>
std::unique_ptr<HapticOutput> Service<HapticOutput>::NewHeadless();
