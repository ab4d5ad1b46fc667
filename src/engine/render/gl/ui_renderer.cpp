#include "engine/render/gl/ui_renderer.h"

#include <cstddef>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/ui_shaders.h"

namespace engine {
namespace {

// Sprites the game dropped are freed every so many frames.
constexpr int kSweepFrames = 120;

GLuint UploadDistanceAtlas(const text::FontAtlas& atlas) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(ui::UiVertex),
                        reinterpret_cast<const void*>(offset));
}

// Switches a capability for the widget pass and back afterwards.
class ScopedCapability {
 public:
  ScopedCapability(GLenum cap, bool on) : cap_(cap), was_(glIsEnabled(cap)) { Set(on); }
  ~ScopedCapability() { Set(was_); }

 private:
  void Set(bool on) { on ? glEnable(cap_) : glDisable(cap_); }
  GLenum cap_;
  bool was_;
};

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (!program_) return;  // nothing was made, and there may be no context to ask
  textures_.reset();
  glDeleteTextures(1, &fontTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

bool GlUiRenderer::Init() {
  if (program_) return true;
  const gl::ShaderBodies& shader = gl::kUiWidgets;
  program_ = gl::BuildProgram(shader.name, shader.vertex, shader.fragment);
  if (!program_) return false;
  viewportLocation_ = glGetUniformLocation(program_, "uViewport");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  VertexAttribute(0, 2, GL_FLOAT, false, offsetof(ui::UiVertex, position));
  VertexAttribute(1, 2, GL_FLOAT, false, offsetof(ui::UiVertex, uv));
  VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(ui::UiVertex, rgba));
  VertexAttribute(3, 1, GL_FLOAT, false, offsetof(ui::UiVertex, paint));
  glBindVertexArray(0);

  textures_ = std::make_unique<gl::GlTextureCache>();
  font_ = text::BakeFontAtlas();
  if (font_) {
    fontTexture_ = UploadDistanceAtlas(*font_);
    font_->pixels = {};  // the GPU has them; layout needs only the metrics
  }
  return true;
}

void GlUiRenderer::Draw(int framebufferWidth, int framebufferHeight) {
  if (!program_ || framebufferWidth <= 0 || framebufferHeight <= 0) return;
  ui::BuildUiDrawList(font_ ? &*font_ : nullptr, Vec2(framebufferWidth, framebufferHeight), list_);
  if (!list_.vertices.empty()) {
    const ScopedCapability depth(GL_DEPTH_TEST, false), cull(GL_CULL_FACE, false),
        scissor(GL_SCISSOR_TEST, false);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glUseProgram(program_);
    glUniform2f(viewportLocation_, static_cast<float>(framebufferWidth),
                static_cast<float>(framebufferHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list_.vertices.size() * sizeof(ui::UiVertex)),
                 list_.vertices.data(), GL_STREAM_DRAW);
    for (const ui::UiDrawCommand& run : list_.commands) {
      const GLuint texture = run.texture    ? textures_->Get(run.texture)
                             : fontTexture_ ? fontTexture_
                                            : textures_->white();
      glBindTexture(GL_TEXTURE_2D, texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
  }
  list_.commands.clear();  // lets go of the frame's textures
  if (++frames_ % kSweepFrames == 0) textures_->Sweep();
}

}  // namespace engine
