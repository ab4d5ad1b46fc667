// Local calendar time (LocalDateTime, platform/clock.h) and its conversion from the wall clock
// (UTC microseconds since the Unix epoch) in the device's time zone.
#pragma once

#include <cstdint>

#include "platform/date_text.h"

namespace engine {

/// The local date and time at `wallMicros`, in the time zone of the process (TZ). Any thread.
LocalDateTime LocalFromWallMicros(int64_t wallMicros);

}  // namespace engine
