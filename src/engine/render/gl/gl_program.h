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

/// A program handed to the driver and not yet asked about.
struct PendingProgram {
  const char* name = "";
  GLuint program = 0, vertex = 0, fragment = 0;
};

/// Whether the driver compiles and links on threads of its own and says when it is done
/// (KHR_parallel_shader_compile): a browser then need not wait for its shaders.
bool HasParallelCompile();
/// Compiles and links a program from the two bodies, asking nothing back yet.
PendingProgram StartProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                            GlslFlavour flavour);
/// Whether asking about the program now would not wait: true at once without `parallelCompile`.
bool ProgramDone(const PendingProgram& pending, bool parallelCompile);
/// The program once built (waiting for the driver if it is not done), as BuildProgram gives it;
/// empties `pending`.
GLuint FinishProgram(PendingProgram& pending);

/// Compiles and links a program from the two bodies. 0, with the compiler's log under
/// "RENDER", when either stage fails. Needs a current context; the caller owns the program.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    GlslFlavour flavour);

}  // namespace engine::gl
