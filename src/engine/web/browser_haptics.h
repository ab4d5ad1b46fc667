// The browser's haptics: navigator.vibrate where the browser has it (phones), a pulse a little
// longer for each stronger kind; nothing where it has not.
#pragma once

#include <memory>

#include "platform/haptics.h"

namespace engine {

std::unique_ptr<HapticOutput> OpenBrowserHaptics();

}  // namespace engine
