// The browser's clocks for the clock guard: its date (which the player may set) and the page's
// monotonic timer, both in microseconds.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/clock/clock_guards.h"

namespace engine {

ClockSources ClockSources::System() {
  return {[] { return static_cast<int64_t>(emscripten_date_now() * 1000.0); },
          [] { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }};
}

}  // namespace engine
