// Engine side of the trace: the file the run's lines go to.
#pragma once

#include <filesystem>

namespace engine {

/// Starts writing the current run's trace to `path` (replacing the file); the run's end closes
/// it. False, logged, when it cannot be opened.
bool OpenTrace(const std::filesystem::path& path);
/// Flushes and closes the trace; nothing happens when none is open.
void CloseTrace();

}  // namespace engine
