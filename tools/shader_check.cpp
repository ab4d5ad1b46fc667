// Builds every program of the 3D pass twice in a hidden window: as GLSL 3.30 core and, where the
// driver takes "#version 300 es" (GL_ARB_ES3_compatibility, as Mesa has), as GLSL ES 3.00, so
// the bodies stay inside the subset a browser build needs. Exit 0 when all build, 1 when one
// does not, 2 without a display.
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/window/glfw_window.h"

int main() {
  std::string error;
  auto window = engine::GlfwWindow::Open({.visible = false}, error);
  if (!window) {
    std::fprintf(stderr, "shader_check: %s\n", error.c_str());
    return 2;
  }
  const bool es = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
  if (!es) std::puts("shader_check: this driver takes no GLSL ES here; checking 3.30 only");
  int failed = 0;
  for (const engine::gl::ShaderBodies* shader : engine::gl::kAllShaders) {
    for (bool asEs : {false, true}) {
      if (asEs && !es) continue;
      const GLuint program =
          engine::gl::BuildProgram(shader->name, shader->vertex, shader->fragment, asEs);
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
