#include "engine/haptics/recording_haptics.h"

template <>
HapticOutput& Service<HapticOutput>::Headless() {
  static engine::RecordingHaptics headless;
  return headless;
}
