// Shader programs of the 3D pass. Every body is written once inside the GLSL ES 3.00 subset;
// only the first lines differ between desktop GL 3.3 core and WebGL 2.
#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

/// The lines put before every body: "#version 330 core", or "#version 300 es" with default
/// float precision when `es` is set (a browser build, or a check of the subset).
const char* ShaderPrefix(bool es);

/// Compiles and links a program from the two bodies. 0, with the compiler's log under
/// "RENDER", when either stage fails. Needs a current context; the caller owns the program.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    bool es = false);

}  // namespace engine::gl
