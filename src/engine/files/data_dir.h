// Engine side of the data directory: where it is, as the app's command line and the environment
// decide.
#pragma once

#include <filesystem>

namespace engine {

/// Uses `dir` (made absolute) as the data directory from now on: --data-dir, or a test's fresh
/// temporary directory. An empty path goes back to the environment's choice. Returns the path set
/// before (empty for the environment's choice). Any thread.
std::filesystem::path SetDataDir(const std::filesystem::path& dir);

/// $XDG_DATA_HOME/ringfall when that is set and absolute (the XDG rule: a relative value is
/// ignored), else HOME/.local/share/ringfall; empty when neither is usable. Pure.
std::filesystem::path DataDirFromEnvironment(const char* xdgDataHome, const char* home);

}  // namespace engine
