// Builds every program of the 3D pass twice in a hidden window: as GLSL 3.30 core and, where the
// driver takes "#version 300 es" (GL_ARB_ES3_compatibility, as Mesa has), as GLSL ES 3.00, so
// the bodies stay inside the subset a browser build needs. Exit 0 when all build, 1 when one
// does not, 2 without a display.
#include "engine/render/gl/gl_api.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/window/glfw_window.h"

namespace {

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i)
    if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)), name) == 0)
      return true;
  return false;
}

}  // namespace

int main() {
  std::string error;
  auto window = engine::GlfwWindow::Open({.visible = false}, error);
  if (!window) {
    std::fprintf(stderr, "shader_check: %s\n", error.c_str());
    return 2;
  }
  const bool es = HasExtension("GL_ARB_ES3_compatibility");
  if (!es) std::puts("shader_check: this driver takes no GLSL ES here; checking 3.30 only");
  int failed = 0;
  for (const engine::gl::ShaderBodies* shader : engine::gl::kAllShaders) {
    for (engine::gl::GlslFlavour flavour :
         {engine::gl::GlslFlavour::Core330, engine::gl::GlslFlavour::Es300}) {
      const bool asEs = flavour == engine::gl::GlslFlavour::Es300;
      if (asEs && !es) continue;
      const GLuint program =
          engine::gl::BuildProgram(shader->name, shader->vertex, shader->fragment, flavour);
      std::printf("shader_check: %-12s %-13s %s\n", shader->name,
                  asEs ? "GLSL ES 3.00" : "GLSL 3.30", program ? "ok" : "FAILED");
      if (program)
        glDeleteProgram(program);
      else
        ++failed;
    }
  }
  return failed ? 1 : 0;
}
