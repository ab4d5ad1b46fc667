/*
 * Builds shader programs in two steps, so that several can be under way in the driver before the
 * first answer is awaited. StartProgram submits both stages and the link without querying the
 * outcome, ProgramDone polls, and FinishProgram collects the result, logs failures and releases
 * the stages. BuildProgram runs the first and last step back to back.
 */
#include "engine/render/gl/gl_program.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace engine::gl {

namespace {

// GL_COMPLETION_STATUS_KHR of KHR_parallel_shader_compile.
constexpr GLenum kCompletionStatus = 0x91B1;

GLuint StartStage(GLenum stage, const char* body, GlslFlavour flavour) {
  const GLuint shader = glCreateShader(stage);
  // The prefix is the first string because GLSL wants #version ahead of all other code; the null
  // lengths below mean both strings end at their terminator.
  const char* parts[] = {ShaderPrefix(flavour), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  return shader;
}

bool StageCompiled(const char* name, GLenum stage, GLuint shader) {
  GLint ok = GL_FALSE;
  // This query waits for the compile to end, which is why StartStage leaves it to FinishProgram.
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  LogError("RENDER", std::string("shader '") + name + "' (" +
                         (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                         ") does not compile: " + log);
  return false;
}

}  // namespace

const char* ShaderPrefix(GlslFlavour flavour) {
  return flavour == GlslFlavour::Es300
             ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
             : "#version 330 core\n";
}

bool HasParallelCompile() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  const std::string_view wanted = "KHR_parallel_shader_compile";  // "GL_" before it or not
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (name && std::string_view(name).ends_with(wanted)) return true;
  }
  return false;
}

PendingProgram StartProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                            GlslFlavour flavour) {
  PendingProgram p{name, glCreateProgram(), StartStage(GL_VERTEX_SHADER, vertexBody, flavour),
                   StartStage(GL_FRAGMENT_SHADER, fragmentBody, flavour)};
  glAttachShader(p.program, p.vertex);
  glAttachShader(p.program, p.fragment);
  glLinkProgram(p.program);
  return p;
}

bool ProgramDone(const PendingProgram& pending, bool parallelCompile) {
  // The status may only be queried where the extension exists; an empty pending counts as done
  // because FinishProgram returns 0 for it at once.
  if (!parallelCompile || !pending.program) return true;
  GLint done = GL_FALSE;
  glGetProgramiv(pending.program, kCompletionStatus, &done);
  return done != GL_FALSE;
}

GLuint FinishProgram(PendingProgram& pending) {
  // Taking the names out first makes a second call on the same pending return 0 instead of
  // deleting twice.
  GLuint program = std::exchange(pending.program, 0);
  const GLuint vs = std::exchange(pending.vertex, 0), fs = std::exchange(pending.fragment, 0);
  if (!program) return 0;
  // The log of the first stage that failed, as the link would only say that one did.
  const bool compiled = StageCompiled(pending.name, GL_VERTEX_SHADER, vs) &&
                        StageCompiled(pending.name, GL_FRAGMENT_SHADER, fs);
  // The stages are still attached, so GL only flags them here and frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  // After a failed compile ok stays false: the program is deleted below, and no link log follows
  // the stage's own.
  if (compiled) glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  if (compiled) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    LogError("RENDER", std::string("shader '") + pending.name + "' does not link: " + log);
  }
  glDeleteProgram(program);
  return 0;
}

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                    GlslFlavour flavour) {
  PendingProgram pending = StartProgram(name, vertexBody, fragmentBody, flavour);
  return FinishProgram(pending);
}

}  // namespace engine::gl
