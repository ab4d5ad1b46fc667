// The windowed frame driver: a GLFW window with the OpenGL renderer, one GameApp frame per
// displayed frame. The loop body is a per-frame callback (Tick), so a browser build can hand it
// to the page's animation callback instead of looping.
#pragma once

#include "app/command_line.h"

namespace app {

/// Plays the game in a window until it is closed or the run reaches its end (--frames,
/// --seconds, --screenshot). Returns the exit code: 2 with a message naming --headless when
/// no window can be opened or a content file is broken.
int RunWindowed(const Options& options);

}  // namespace app
