/*
 * Builds a GL program from two shader bodies, putting the version lines of the chosen flavour
 * before each. A failure at any stage is logged with the driver's text, the objects made so far
 * are deleted, and 0 comes back.
 */
#include "engine/render/gl/gl_program.h"

#include <string>

#include "platform/log.h"

namespace engine::gl {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* body, GlslFlavour flavour) {
  const GLuint shader = glCreateShader(stage);
  // The prefix is a separate first string because the #version line has to come before all other
  // shader code.
  const char* parts[] = {ShaderPrefix(flavour), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  LogError("RENDER", std::string("shader '") + name + "' (" +
                         (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                         ") does not compile: " + log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

const char* ShaderPrefix(GlslFlavour flavour) {
  return flavour == GlslFlavour::Es300
             ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
             : "#version 330 core\n";
}

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    GlslFlavour flavour) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, flavour);
  // A failed vertex stage skips the fragment stage, so just the first error is logged.
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, flavour) : 0;
  if (!fs) {
    // Deleting shader 0 is ignored by GL, so this covers a failure of either stage.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[2048] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  LogError("RENDER", std::string("shader '") + name + "' does not link: " + log);
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::gl
