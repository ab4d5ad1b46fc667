// Trace lines of kind "ad": every request the game makes of a network, and what the network
// answers (ready, show, reward, close, fail), as the game's handlers see it.
#pragma once

#include "platform/json.h"

namespace ad_trace {

/// The two networks as the trace names them.
inline constexpr const char* kSecondNetwork = "second";
inline constexpr const char* kMediation = "mediation";

/// Records {"network", "format", "action", "real" (seconds of real time), ...extra}; `format` is
/// "interstitial", "rewarded" or "banner"; `extra` must be an object. Needs a current engine.
void Record(const char* network, const char* format, const char* action,
            Json extra = Json::object());

}  // namespace ad_trace
