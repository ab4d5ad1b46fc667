/*
 * Gives headless runs a haptics service that records pulses instead of playing them.
 */
#include "engine/haptics/recording_haptics.h"

template <>
std::unique_ptr<HapticOutput> Service<HapticOutput>::NewHeadless() {
  return std::make_unique<engine::RecordingHaptics>();
}
