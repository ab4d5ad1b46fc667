// Shader programs of the 3D pass. Every body is written once inside the GLSL ES 3.00 subset;
// only the first lines differ between desktop GL 3.3 core and WebGL 2.
#pragma once

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

/// The shading language a context takes; the window backend that made the context says which.
enum class GlslFlavour {
  Core330,  // desktop OpenGL 3.3 core
  Es300,    // WebGL 2 (or a desktop driver checking the subset)
};

/// The lines put before every body: "#version 330 core", or "#version 300 es" with default
/// float precision.
const char* ShaderPrefix(GlslFlavour flavour);

/// Compiles and links a program from the two bodies. 0, with the compiler's log under
/// "RENDER", when either stage fails. Needs a current context; the caller owns the program.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    GlslFlavour flavour);

}  // namespace engine::gl
