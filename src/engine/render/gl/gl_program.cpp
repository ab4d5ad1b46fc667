#include "engine/render/gl/gl_program.h"

#include <string>

#include "platform/log.h"

namespace engine::gl {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* body, bool es) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {ShaderPrefix(es), body};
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

const char* ShaderPrefix(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
            : "#version 330 core\n";
}

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool es) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, es);
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, es) : 0;
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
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
