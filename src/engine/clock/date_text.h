// The locale of date texts (platform/date_text.h): the environment's, unless the app or a test
// picks one.
#pragma once

#include <string>

namespace engine {

/// Date texts use the locale `name` from now on ("C", "de_DE.UTF-8"); an empty name goes back
/// to the environment's choice. False (logged) when the locale is not installed; the locale in
/// use then stays. Main thread.
bool SetDateLocale(const std::string& name);

}  // namespace engine
