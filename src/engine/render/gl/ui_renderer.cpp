/*
 * Draws the canvas widgets, and the meshes between them, into whatever framebuffer is bound. Draw
 * has BuildUiDrawList fill a list with vertices, commands and mesh runs, uploads the vertices in
 * one go, then walks the commands in order, letting DrawMeshRuns put in the runs due before each.
 * Widgets share one program and vertex array; meshes go through the caller's callback, so widget
 * state is set again after them. Draw does nothing until FinishInit has succeeded, and GL calls
 * here need the context current.
 */
#include "engine/render/gl/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/ui_shaders.h"

namespace engine {
namespace {

// Sprites the game dropped are freed every so many frames.
constexpr int kSweepFrames = 120;
// Mesh depth reaches this many pixels either side of the screen per pixel of its longer side.
constexpr float kMeshDepthPerPixel = 4;

// Framebuffer pixels straight on, z away from the viewer; the eye sits far in front so that
// lighting sees every point from straight ahead.
CameraView CanvasMeshView(float width, float height) {
  const float depth = kMeshDepthPerPixel * std::max(width, height);
  CameraView view;
  // Column 3 moves the origin to a corner: at width 1920, x = 0 gives -1, 960 gives 0 and 1920
  // gives 1. With a height of 1080, depth is 4 * 1920 = 7680, so z from -7680 to 7680 fills the
  // clip range and a smaller z is nearer.
  view.projection = Mat4(1.0f);
  view.projection[0][0] = 2 / width;
  view.projection[1][1] = 2 / height;
  view.projection[2][2] = 1 / depth;
  view.projection[3] = Vec4(-1, -1, 0, 1);
  view.viewProjection = view.projection;
  view.position = Vec3(width * 0.5f, height * 0.5f, -depth * 100);
  return view;
}

GLuint UploadDistanceAtlas(const text::FontAtlas& atlas) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are one byte per pixel and tightly packed; the default alignment of 4 would skew any
  // atlas whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels.data());
  // There are no mipmaps, and the default minifying filter needs them: without this the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Records into the bound vertex array and takes the buffer bound to GL_ARRAY_BUFFER, so both must
// be bound first. `normalized` maps bytes 0..255 to 0..1.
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

bool GlUiRenderer::Init(gl::GlslFlavour flavour, std::optional<text::FontAtlas> font) {
  StartInit(flavour);
  return FinishInit(std::move(font));
}

void GlUiRenderer::StartInit(gl::GlslFlavour flavour) {
  if (program_ || pending_.program) return;
  const gl::ShaderBodies& shader = gl::kUiWidgets;
  pending_ = gl::StartProgram(shader.name, shader.vertex, shader.fragment, flavour);
}

// Returns true at once when already built. A missing font is no failure: widgets are then drawn
// with the white texture in place of the atlas.
bool GlUiRenderer::FinishInit(std::optional<text::FontAtlas> font) {
  if (program_) return true;
  program_ = gl::FinishProgram(pending_);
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
  font_ = font ? std::move(font) : text::BakeFontAtlas();
  if (font_) {
    fontTexture_ = UploadDistanceAtlas(*font_);
    font_->pixels = {};  // the GPU has them; layout needs only the metrics
  }
  return true;
}

// `next` is a cursor kept across the calls of one frame, so the runs must be sorted by
// beforeCommand: one out of order would stop the cursor for good. Without a callback the runs are
// still stepped over, which keeps later ones in line.
void GlUiRenderer::DrawMeshRuns(size_t command, size_t& next, const CameraView& view,
                                const MeshDrawer& drawMeshes) {
  const size_t first = next;
  for (; next < list_.meshRuns.size() && list_.meshRuns[next].beforeCommand == command; ++next) {
    const ui::UiMeshRun& run = list_.meshRuns[next];
    if (!drawMeshes) continue;
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    if (run.clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    drawMeshes(view, run.batches);
    glDisable(GL_DEPTH_TEST);
  }
  if (next == first || !drawMeshes) return;
  glUseProgram(program_);
  glBindVertexArray(vertexArray_);
  glActiveTexture(GL_TEXTURE0);
}

void GlUiRenderer::Draw(int framebufferWidth, int framebufferHeight, const MeshDrawer& drawMeshes) {
  if (!program_ || framebufferWidth <= 0 || framebufferHeight <= 0) return;
  ui::BuildUiDrawList(font_ ? &*font_ : nullptr, Vec2(framebufferWidth, framebufferHeight), list_);
  if (!list_.vertices.empty() || !list_.meshRuns.empty()) {
    const ScopedCapability depth(GL_DEPTH_TEST, false), cull(GL_CULL_FACE, false),
        scissor(GL_SCISSOR_TEST, false);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // * 1 = 1, where GL_SRC_ALPHA would give 0.75.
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
    const CameraView meshView =
        CanvasMeshView(static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    size_t nextMeshRun = 0;
    for (size_t i = 0; i < list_.commands.size(); ++i) {
      DrawMeshRuns(i, nextMeshRun, meshView, drawMeshes);
      const ui::UiDrawCommand& run = list_.commands[i];
      const GLuint texture = run.texture    ? textures_->Get(run.texture)
                             : fontTexture_ ? fontTexture_
                                            : textures_->white();
      glBindTexture(GL_TEXTURE_2D, texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Runs behind the last command carry the command count as their index; with no commands at
    // all, this call draws the runs marked 0.
    DrawMeshRuns(list_.commands.size(), nextMeshRun, meshView, drawMeshes);
    glBindVertexArray(0);
  }
  list_.commands.clear();  // lets go of the frame's textures
  list_.meshRuns.clear();  // and meshes
  // Comes after the clearing, since the cache holds only weak references and the list could keep a
  // dropped texture alive.
  if (++frames_ % kSweepFrames == 0) textures_->Sweep();
}

}  // namespace engine
