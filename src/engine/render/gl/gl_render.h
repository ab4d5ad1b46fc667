// The OpenGL 3.3 core backend (shaders kept to GLSL ES 3.00, so WebGL 2 can follow): draws
// the current scene through its cameras into an off-screen target, then the canvases over it
// (GlUiRenderer), then copies the picture to the window.
//
// Per camera and frame: one instanced draw per mesh and shader for the opaque meshes, the
// background gradient as a screen pass at the far plane (whatever the background object's
// place in the world), the translucent meshes back to front, one draw per sprite texture, one
// for every trail ribbon and one for every particle. Meshes under a canvas are left to the
// canvas pass, which draws them through the same lit shader between the widgets. So a frame of
// play takes about ten draws whatever the length of the road. Meshes are lit per vertex: they
// are flat-shaded and low in corners, and a software renderer shades far less that way.
//
// With the edge pass (smoothEdges), the 3D picture gets the background only in the tiles where
// meshes may be and one tile around them; the edge pass softens those tiles into the window and
// the background goes straight onto the rest. A software renderer pays for that pass by the
// pixel, and most of the screen is backdrop.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/edge_tiles.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_targets.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/render/render_backend.h"

namespace engine {

/// What the last frame cost the 3D pass.
struct GlFrameStats {
  int drawCalls = 0;  // of the 3D pass; the UI's own draws come on top
  int meshInstances = 0;
  int culledMeshes = 0;
  int particles = 0;
  int sceneWidth = 0, sceneHeight = 0;  // pixels of the 3D pass
  int samples = 0;                      // multisampling of the 3D pass; 0: off
};

class GlRender : public RenderBackend {
 public:
  GlRender();
  /// Frees every GL object: destroy it while its context is still current.
  ~GlRender() override;
  GlRender(const GlRender&) = delete;
  GlRender& operator=(const GlRender&) = delete;

  /// Builds the programs, buffers, built-in textures and the UI renderer. Once, with the
  /// context current, in the shading language of that context. False (logged) when a program
  /// does not build: frames then draw nothing.
  /// `font`: the UI's atlas baked already (FontAtlasBake); none: baked here.
  bool Init(gl::GlslFlavour flavour, std::optional<text::FontAtlas> font = std::nullopt);
  /// Init in two halves, for a page that must not wait for its shaders: StartInit hands every
  /// program to the driver; once ProgramsReady() (at once on a driver that compiles as it is
  /// asked), FinishInit does the rest and returns as Init.
  void StartInit(gl::GlslFlavour flavour);
  bool ProgramsReady() const;
  bool FinishInit(std::optional<text::FontAtlas> font = std::nullopt);
  /// Asks the driver for errors after every frame instead of only at start-up. A debug aid: in
  /// a browser each question waits for the GPU process, longer than the frame's own work.
  void CheckErrorsEveryFrame(bool on) { errorsEveryFrame_ = on; }
  /// How many times the driver was asked for errors so far.
  int errorChecks() const { return errorChecks_; }
  /// The window's framebuffer in pixels; frames from now on are drawn at this size.
  void SetFramebufferSize(int width, int height);

  void RenderFrame() override;
  /// Takes the level's resolution scale, multisampling and particle cap (data/quality.json)
  /// from the next frame on.
  void ApplyQuality(int level) override;
  /// The last frame as drawn, canvases included.
  bool SaveScreenshot(const std::string& path) override;

  int lastDrawCalls() const override { return stats_.drawCalls; }
  const GlFrameStats& lastFrame() const { return stats_; }
  /// The most draw calls any frame of the 3D pass has taken so far.
  int maxDrawCalls() const { return maxDrawCalls_; }

 private:
  struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, cameraPosition = -1;
  };

  /// `first`: the first camera of the frame, which also draws the background.
  void DrawCamera(const GameObject& root, const Camera& camera, bool first);
  /// The gradient over `rects` (normalised device coordinates of the bound target).
  void DrawBackground(const Gradient& gradient, const std::vector<Rect>& rects);
  /// Returns the draw calls taken: one per batch.
  int DrawMeshes(const CameraView& view, const std::vector<MeshBatch>& batches, size_t first);
  /// Puts the 3D picture into the output, softening its edges where meshes are; the rest gets
  /// the backdrop, or `clear` without one.
  void SmoothEdges(GLuint picture, const Color& clear);
  /// Two triangles for each of `rects`, normalised device coordinates of the bound target,
  /// with the bound program and texture.
  void DrawScreenRects(const std::vector<Rect>& rects);
  /// The meshes under a canvas, in the canvas pass: not counted in the 3D pass's stats.
  void DrawCanvasMeshes(const CameraView& view, const std::vector<MeshBatch>& batches);
  void DrawQuads(const CameraView& view);
  void UploadInstances(std::initializer_list<const std::vector<MeshBatch>*> lists);
  void Draw(GLenum mode, GLint first, GLsizei count);
  MeshProgram MakeMeshProgram(GLuint program);
  /// Logs the driver's pending error, once for the renderer's life: a driver that fails every
  /// frame would flood the log.
  void CheckErrors(const char* where);

  bool ready_ = false;
  bool parallelCompile_ = false;
  std::array<gl::PendingProgram, 5> pending_;
  int width_ = 0, height_ = 0;
  int quality_;
  MeshProgram lit_, unlit_;
  GLuint background_ = 0, quads_ = 0, smoothEdges_ = 0;
  GLint backgroundBottom_ = -1, backgroundTop_ = -1, backgroundRect_ = -1;
  GLint quadsViewProjection_ = -1, smoothEdgesTexel_ = -1;
  GLuint quadVertexArray_ = 0, quadBuffer_ = 0, instanceBuffer_ = 0;
  GLuint screenVertexArray_ = 0, screenBuffer_ = 0;
  std::unique_ptr<gl::GlMeshCache> meshes_;
  std::unique_ptr<gl::GlTextureCache> textures_;
  std::unique_ptr<gl::GlRenderTargets> targets_;
  GlUiRenderer ui_;
  DrawListBuilder builder_;
  DrawList list_;
  std::vector<MeshInstance> instances_;
  std::vector<QuadVertex> quadVertices_;
  EdgeTiles edgeTiles_;
  std::optional<Gradient> backdrop_;  // the first camera's background this frame
  std::vector<Rect> screenRects_;
  std::vector<Vec2> screenVertices_;
  GlFrameStats stats_;
  int maxDrawCalls_ = 0;
  int frames_ = 0;
  bool hasFrame_ = false;
  bool reportedError_ = false;
  bool errorsEveryFrame_ = false;
  int errorChecks_ = 0;
};

}  // namespace engine
