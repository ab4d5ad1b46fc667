// Haptics without a motor (headless, desktop): the pulses asked for are recorded, in order.
#pragma once

#include <vector>

#include "platform/haptics.h"

namespace engine {

class RecordingHaptics : public HapticOutput {
 public:
  void Play(HapticKind kind) override { pulses_.push_back(kind); }
  const std::vector<HapticKind>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticKind> pulses_;
};

}  // namespace engine
