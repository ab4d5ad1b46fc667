// The run's trace: JSON lines of what happened, for tests, tools and replays (--trace FILE).
#pragma once

#include <string_view>

#include "platform/json.h"

namespace Trace {
/// True while a trace file is open; callers may skip assembling lines otherwise. Cost: a load.
bool enabled();
/// Appends {"t": game time, "kind": kind, ...fields} as one line, when a trace is open.
/// `fields` must be an object. Main thread.
void Record(std::string_view kind, Json fields = Json::object());
}  // namespace Trace
