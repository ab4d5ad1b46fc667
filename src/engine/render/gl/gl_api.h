// The OpenGL entry points of the GL backend, and the one place that knows where they come from:
// the loader on the desktop, the WebGL 2 headers in a browser build.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
