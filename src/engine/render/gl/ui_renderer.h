// Draws the widgets of the current scene with OpenGL 3.3 core (shaders kept to GLSL ES 3.00):
// every active canvas over the 3D picture, alpha-blended, in a few draw calls from one vertex
// buffer per frame. Meshes inside a canvas are handed back to the 3D pass's mesh drawing in
// their turn, with an orthographic view in framebuffer pixels. Textures of sprites are uploaded on
// first use and freed once the game lets go of them.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/render/camera_view.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/ui_draw_list.h"
#include "engine/text/font_atlas.h"

namespace engine {

class GlUiRenderer {
 public:
  /// Draws mesh batches through `view` with depth testing set up; leaves the bound program and
  /// vertex array changed.
  using MeshDrawer = std::function<void(const CameraView& view, const std::vector<MeshBatch>&)>;

  GlUiRenderer() = default;
  /// Frees the GL objects: destroy it while its context is still current.
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  /// Compiles the shaders in `flavour`, bakes and uploads the font atlas. Once, with the GL
  /// context current. False (logged) when the shaders do not build; Draw then draws nothing. A
  /// missing font is logged and only the labels are left out. Cost: a few hundred milliseconds.
  /// `font`: an atlas baked already (in pieces, by FontAtlasBake), uploaded instead.
  bool Init(gl::GlslFlavour flavour, std::optional<text::FontAtlas> font = std::nullopt);
  /// Init in two halves: the shaders go to the driver, then (once pending() is done) the rest.
  void StartInit(gl::GlslFlavour flavour);
  bool FinishInit(std::optional<text::FontAtlas> font);
  const gl::PendingProgram& pending() const { return pending_; }
  /// Draws every active canvas of the current scene over the framebuffer, after the 3D pass.
  /// Meshes under a canvas go to `drawMeshes` between the widgets (none drawn when it is
  /// empty). Leaves depth testing and face culling as it found them; blending stays on. Main
  /// thread.
  void Draw(int framebufferWidth, int framebufferHeight, const MeshDrawer& drawMeshes);

 private:
  /// Draws the mesh runs due before widget run `command`, from `next` on; advances `next`.
  void DrawMeshRuns(size_t command, size_t& next, const CameraView& view,
                    const MeshDrawer& drawMeshes);

  gl::PendingProgram pending_;
  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0;
  GLint viewportLocation_ = -1;
  GLuint fontTexture_ = 0;               // 0 without a font: plain colours then sample white
  std::optional<text::FontAtlas> font_;  // metrics only once uploaded
  std::unique_ptr<gl::GlTextureCache> textures_;
  ui::UiDrawList list_;
  int frames_ = 0;
};

}  // namespace engine
