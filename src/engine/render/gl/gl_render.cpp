/*
 * Draws a frame in a fixed order: each camera's meshes, backdrop and quads into a scene target,
 * then edge smoothing, then the canvases, then the present. Start-up comes in two halves,
 * StartInit and FinishInit, and RenderFrame draws nothing until the second has succeeded.
 * DrawCamera refills one shared draw list per camera and leaves two things for SmoothEdges: the
 * tiles that meshes may cover and a copy of the backdrop. Instances, quads and screen rectangles
 * are gathered in reused vectors and uploaded in one go before their draws.
 */
#include "engine/render/gl/gl_render.h"

#include <array>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/png_file.h"
#include "engine/render/quality_table.h"
#include "engine/scene/scene_core.h"
#include "platform/log.h"

namespace engine {

namespace {

// UploadInstances copies the structs byte for byte, so padding or a new field would shift every
// instance after the first.
static_assert(sizeof(MeshInstance) == gl::kInstanceStride, "instances upload as they are");

// The light that reads well on a small screen: a key from above, left and in front of the
// camera, a sky/ground ambient so that no side goes black, and a soft rim off the silhouettes.
const Vec3 kLightDirection = glm::normalize(Vec3(-0.45f, 0.85f, -0.6f));
const Vec3 kLightColor(0.62f, 0.6f, 0.56f);
const Vec3 kSkyColor(0.5f, 0.52f, 0.58f);
const Vec3 kGroundColor(0.26f, 0.24f, 0.28f);
constexpr float kRim = 0.22f;
// The programs of the 3D pass, in the order of GlRender's pending_.
const gl::ShaderBodies* const kPrograms[] = {&gl::kLitMesh, &gl::kUnlitMesh, &gl::kBackground,
                                             &gl::kQuads, &gl::kSmoothEdges};
// Caches of meshes and textures are swept for dead entries this often (frames).
constexpr int kSweepFrames = 300;

Vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

GlRender::GlRender() : quality_(Quality::level()) {}

// Needs the context current. GL ignores the name 0 in the array and buffer deletes, so a renderer
// that never finished starting can be destroyed too.
GlRender::~GlRender() {
  const GLuint programs[] = {lit_.id, unlit_.id, background_, quads_, smoothEdges_};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  const GLuint arrays[] = {quadVertexArray_, screenVertexArray_};
  glDeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {quadBuffer_, instanceBuffer_, screenBuffer_};
  glDeleteBuffers(3, buffers);
}

// Light, ambient and rim are constants, so they are set once here and stay with the program; the
// two locations kept in the result are for what DrawMeshes sets per view.
GlRender::MeshProgram GlRender::MakeMeshProgram(GLuint program) {
  MeshProgram p{program, glGetUniformLocation(program, "uViewProjection"),
                glGetUniformLocation(program, "uCameraPosition")};
  glUseProgram(program);
  // A location of -1 means the linked program has no such active uniform, which lets lit and unlit
  // programs share this code.
  if (GLint at = glGetUniformLocation(program, "uLightDirection"); at >= 0)
    glUniform3fv(at, 1, glm::value_ptr(kLightDirection));
  if (GLint at = glGetUniformLocation(program, "uLightColor"); at >= 0)
    glUniform3fv(at, 1, glm::value_ptr(kLightColor));
  if (GLint at = glGetUniformLocation(program, "uSkyColor"); at >= 0)
    glUniform3fv(at, 1, glm::value_ptr(kSkyColor));
  if (GLint at = glGetUniformLocation(program, "uGroundColor"); at >= 0)
    glUniform3fv(at, 1, glm::value_ptr(kGroundColor));
  if (GLint at = glGetUniformLocation(program, "uRim"); at >= 0) glUniform1f(at, kRim);
  return p;
}

bool GlRender::Init(gl::GlslFlavour flavour, std::optional<text::FontAtlas> font) {
  StartInit(flavour);
  return FinishInit(std::move(font));
}

// Hands over all programs before asking about one, so a driver with compile threads can work on
// them side by side while the caller polls ProgramsReady.
void GlRender::StartInit(gl::GlslFlavour flavour) {
  parallelCompile_ = gl::HasParallelCompile();
  for (size_t i = 0; i < pending_.size(); ++i) {
    const gl::ShaderBodies& s = *kPrograms[i];
    pending_[i] = gl::StartProgram(s.name, s.vertex, s.fragment, flavour);
  }
  ui_.StartInit(flavour);
}

bool GlRender::ProgramsReady() const {
  for (const gl::PendingProgram& p : pending_)
    if (!gl::ProgramDone(p, parallelCompile_)) return false;
  return gl::ProgramDone(ui_.pending(), parallelCompile_);
}

// May be called before ProgramsReady says true; it then waits for the driver.
bool GlRender::FinishInit(std::optional<text::FontAtlas> font) {
  std::array<GLuint, 5> built{};
  // All five are finished before the check below, so one failed start logs every broken shader.
  // The indices that follow rely on the order of kPrograms.
  for (size_t i = 0; i < pending_.size(); ++i) built[i] = gl::FinishProgram(pending_[i]);
  lit_ = MakeMeshProgram(built[0]);
  unlit_ = MakeMeshProgram(built[1]);
  background_ = built[2];
  quads_ = built[3];
  smoothEdges_ = built[4];
  if (!lit_.id || !unlit_.id || !background_ || !quads_ || !smoothEdges_) {
    LogError("RENDER", "the 3D pass is off: a shader program did not build");
    return false;
  }
  backgroundBottom_ = glGetUniformLocation(background_, "uBottom");
  backgroundTop_ = glGetUniformLocation(background_, "uTop");
  backgroundRect_ = glGetUniformLocation(background_, "uPictureRect");
  quadsViewProjection_ = glGetUniformLocation(quads_, "uViewProjection");
  smoothEdgesTexel_ = glGetUniformLocation(smoothEdges_, "uTexel");

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &quadBuffer_);
  glGenVertexArrays(1, &quadVertexArray_);
  glBindVertexArray(quadVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  // The vertex array records the buffer bound at the time of the pointer call, so quadBuffer_ has
  // to be bound before this runs.
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(QuadVertex, position));
  attribute(1, 2, offsetof(QuadVertex, uv));
  attribute(2, 4, offsetof(QuadVertex, color));
  glGenBuffers(1, &screenBuffer_);
  glGenVertexArrays(1, &screenVertexArray_);
  glBindVertexArray(screenVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, screenBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);

  meshes_ = std::make_unique<gl::GlMeshCache>();
  textures_ = std::make_unique<gl::GlTextureCache>();
  targets_ = std::make_unique<gl::GlRenderTargets>();
  // Without the UI renderer the 3D pass still works, so start-up goes on.
  if (!ui_.FinishInit(std::move(font)))
    LogWarning("RENDER", "the canvases are not drawn: the UI renderer did not start");
  ready_ = true;
  CheckErrors("start-up");
  LogInfo("RENDER", std::string("OpenGL ") +
                        reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Only notes the size; the next RenderFrame passes it to the targets.
void GlRender::SetFramebufferSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void GlRender::ApplyQuality(int level) {
  quality_ = level;
}

void GlRender::RenderFrame() {
  stats_ = {};
  Engine* engine = Engine::Current();
  if (!ready_ || !engine || width_ <= 0 || height_ <= 0) return;
  const QualitySettings& quality = QualityLevelSettings(quality_);
  if (!targets_->Configure(width_, height_, quality.resolutionScale, quality.msaaSamples,
                           quality.smoothEdges))
    return;

  targets_->BindScene();
  // Tiles are counted in scene pixels, which differ from the window's when the quality level
  // scales the resolution.
  edgeTiles_.Reset(targets_->sceneWidth(), targets_->sceneHeight());
  const GameObject& root = *engine->scene().root();
  const std::vector<const Camera*> cameras = ActiveCameras(root);
  // ActiveCameras sorts by depth, so the lowest camera gives the clear colour; with no camera the
  // scene is black.
  const Color clear = cameras.empty() ? Color::Black() : cameras.front()->background;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without this, a frame that has no gradient would get the previous frame's backdrop from
  // SmoothEdges.
  backdrop_.reset();
  for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(root, *cameras[i], i == 0);

  targets_->FinishScene();
  // A source of 0 means the edge pass is off. The canvases come after it, so the filter does not
  // blur their text.
  if (GLuint picture = targets_->smoothSource()) SmoothEdges(picture, clear);
  ui_.Draw(width_, height_, [this](const CameraView& view, const std::vector<MeshBatch>& batches) {
    DrawCanvasMeshes(view, batches);
  });
  targets_->Present();

  stats_.sceneWidth = targets_->sceneWidth();
  stats_.sceneHeight = targets_->sceneHeight();
  stats_.samples = targets_->samples();
  maxDrawCalls_ = std::max(maxDrawCalls_, stats_.drawCalls);
  hasFrame_ = true;
  // The counter goes up before the test, so the first sweep comes at frame 300, not on the first
  // frame.
  if (++frames_ % kSweepFrames == 0) {
    meshes_->Sweep();
    textures_->Sweep();
  }
  // The first frame makes the render targets and uploads the first meshes: what goes wrong
  // at start-up shows there. Later frames do not wait for the driver's answer.
  if (frames_ == 1 || errorsEveryFrame_) CheckErrors(("frame " + std::to_string(frames_)).c_str());
}

void GlRender::CheckErrors(const char* where) {
  ++errorChecks_;
  // glGetError is called even after a report, which clears the flag; only the first error is
  // logged, so a fault repeated each frame cannot flood the log.
  if (GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError_) {
    reportedError_ = true;
    LogError("RENDER", "GL error " + std::to_string(error) + " in " + where);
  }
}

void GlRender::DrawCamera(const GameObject& root, const Camera& camera, bool first) {
  // The view takes the whole screen: its field of view is vertical, so a wider screen shows more
  // of the sides at the same framing of the road.
  const int width = targets_->sceneWidth(), height = targets_->sceneHeight();
  const Rect port{0, 0, float(width), float(height)};
  glViewport(0, 0, width, height);
  const CameraView view = MakeCameraView(camera, port.width / port.height);
  builder_.Build(
      root, view,
      DrawListLimits{.maxParticlesPerSystem = QualityLevelSettings(quality_).maxParticles}, list_);
  // The first camera finds the depth already cleared by RenderFrame. Later ones clear it so that
  // their meshes are not hidden by nearer ones of an earlier camera.
  if (!first) glClear(GL_DEPTH_BUFFER_BIT);

  // Both lists share one buffer, opaque first; the offset given to each DrawMeshes call below
  // depends on that order.
  UploadInstances({&list_.opaque, &list_.blended});
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL the backdrop, drawn at the far plane, still passes where the depth holds its
  // cleared value of 1; LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise seen from outside in the left-handed scene: mirrored into
  // GL's view they wind clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  stats_.drawCalls += DrawMeshes(view, list_.opaque, 0);
  const bool smooth = targets_->smoothSource() != 0;
  if (smooth && first) {
    // The marks have to be in before Runs picks the backdrop's rectangles below.
    for (const Rect& area : list_.solidAreas) edgeTiles_.Mark(area, port);
  } else if (smooth) {
    // The backdrop went in before this camera's meshes were known: every part is softened.
    edgeTiles_.Mark({-1, -1, 2, 2}, port);
  }
  // Later cameras draw over the first one's picture, as a depth-only clear does. With the edge
  // pass, the backdrop goes only where meshes are; that pass draws the rest straight on screen.
  if (first && list_.background) {
    // A copy, since the next camera's Build refills list_ while SmoothEdges needs the gradient
    // after the last camera.
    backdrop_ = *list_.background;
    screenRects_.clear();
    // A tile's worth past the meshes: the filter reads a few pixels beyond them.
    if (smooth)
      edgeTiles_.Runs(true, screenRects_, 1);
    else
      screenRects_.push_back({-1, -1, 2, 2});
    // Has to precede the blended meshes and quads, which mix with the colour already in the
    // target.
    DrawBackground(*backdrop_, screenRects_);
  }
  if (!list_.blended.empty()) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended copies are tested against the opaque depth but write none, so they do not cut holes
    // in what is drawn after them.
    glDepthMask(GL_FALSE);
    // Blended instances start after all opaque ones: with opaque batches of 3 and 5 copies, the
    // first blended one is number 8.
    size_t offset = 0;
    for (const MeshBatch& b : list_.opaque) offset += b.instances.size();
    stats_.drawCalls += DrawMeshes(view, list_.blended, offset);
  }
  DrawQuads(view);
  // glClear obeys the depth mask, so it must be on again before the next camera clears the depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  stats_.culledMeshes += list_.culledMeshes;
  for (const auto* batches : {&list_.opaque, &list_.blended})
    for (const MeshBatch& b : *batches)
      stats_.meshInstances += static_cast<int>(b.instances.size());
  // A particle is two triangles of three corners: 600 vertices are 100 particles.
  stats_.particles += static_cast<int>(list_.particles.size() / 6);
}

// Serves both the scene target and, from SmoothEdges, the screen; it draws into whatever target is
// bound and leaves the depth test as the caller set it.
void GlRender::DrawBackground(const Gradient& g, const std::vector<Rect>& rects) {
  // At the far plane, after the opaque meshes: only the pixels they left free are shaded.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(background_);
  glUniform3fv(backgroundBottom_, 1, glm::value_ptr(Rgb(g.bottom)));
  glUniform3fv(backgroundTop_, 1, glm::value_ptr(Rgb(g.top)));
  // The picture covers the screen keeping its proportions; what sticks out is cut off evenly.
  Rect r = g.pictureRect;
  if (g.picture && r.width > 0 && r.height > 0) {
    // Proportions of the part shown, not of the whole texture: half the width of a 200 x 100
    // picture counts as square.
    const float picture = (r.width * static_cast<float>(g.picture->width)) /
                          (r.height * static_cast<float>(g.picture->height));
    const float screen =
        static_cast<float>(targets_->sceneWidth()) / static_cast<float>(targets_->sceneHeight());
    if (screen < picture) {
      // The picture is too wide, so its sides go: a square one on a screen of proportion 0.5 keeps
      // 0.5 of its width, from x 0.25 to 0.75.
      const float keep = screen / picture;
      r.x += r.width * (1 - keep) * 0.5f;
      r.width *= keep;
    } else {
      // The picture is too tall, or fits exactly with keep at 1: a square one on a screen of
      // proportion 2 shows y 0.25 to 0.75.
      const float keep = picture / screen;
      r.y += r.height * (1 - keep) * 0.5f;
      r.height *= keep;
    }
  }
  glUniform4f(backgroundRect_, r.x, r.y, r.width, r.height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->Get(g.picture));
  DrawScreenRects(rects);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Splits the screen into two sets of tiles that together cover it: the unmarked get the plain
// backdrop, the marked the filtered picture. `picture` is the finished scene.
void GlRender::SmoothEdges(GLuint picture, const Color& clear) {
  // Every pixel is written once: no depth, no blending, the bound full-size target.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Where no mesh is, the screen shows the backdrop (or the clear colour) as it is.
  screenRects_.clear();
  // No growth here, unlike in DrawCamera: the ring of extra backdrop there exists only for the
  // filter to read.
  edgeTiles_.Runs(false, screenRects_);
  if (backdrop_) {
    DrawBackground(*backdrop_, screenRects_);
  } else if (!screenRects_.empty()) {
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // This fills the marked tiles as well, which the filter pass then overwrites.
    glClear(GL_COLOR_BUFFER_BIT);
  }
  screenRects_.clear();
  edgeTiles_.Runs(true, screenRects_);
  // DrawBackground turns culling back on when it ends, so it has to go off again here.
  glDisable(GL_CULL_FACE);
  glUseProgram(smoothEdges_);
  // The step between neighbouring pixels of the scene picture, not of the window: at a width of
  // 1000 it is 0.001.
  glUniform2f(smoothEdgesTexel_, 1.0f / static_cast<float>(targets_->sceneWidth()),
              1.0f / static_cast<float>(targets_->sceneHeight()));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  DrawScreenRects(screenRects_);
  glEnable(GL_CULL_FACE);
}

// Callers turn culling off first: these triangles wind counter-clockwise, and DrawCamera makes
// clockwise the front face.
void GlRender::DrawScreenRects(const std::vector<Rect>& rects) {
  if (rects.empty()) return;
  screenVertices_.clear();
  for (const Rect& r : rects) {
    const Vec2 lo = r.min(), hi = r.max();
    // Two triangles sharing the diagonal from lo to hi, six corners for each rectangle.
    screenVertices_.insert(screenVertices_.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
  }
  glBindVertexArray(screenVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, screenBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVertices_.size() * sizeof(Vec2)),
               screenVertices_.data(), GL_STREAM_DRAW);
  Draw(GL_TRIANGLES, 0, static_cast<GLsizei>(screenVertices_.size()));
  glBindVertexArray(0);
}

// Overwrites the instance buffer, which is fine once the cameras are done with it; the single list
// starts at instance 0.
void GlRender::DrawCanvasMeshes(const CameraView& view, const std::vector<MeshBatch>& batches) {
  UploadInstances({&batches});
  DrawMeshes(view, batches, 0);
}

void GlRender::UploadInstances(std::initializer_list<const std::vector<MeshBatch>*> lists) {
  instances_.clear();
  for (const auto* batches : lists)
    for (const MeshBatch& b : *batches)
      instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame lets the driver keep drawing from last frame's meanwhile.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
}

// `first` is where these batches begin in the last UploadInstances, which must have held them in
// this same order. Returns the number of draw calls, one per batch.
int GlRender::DrawMeshes(const CameraView& view, const std::vector<MeshBatch>& batches,
                         size_t first) {
  // Starting from 0 makes each call set the view uniforms anew, so a program never keeps the
  // matrix of an earlier camera or canvas.
  GLuint current = 0;
  for (const MeshBatch& batch : batches) {
    const MeshProgram& program = batch.lit ? lit_ : unlit_;
    if (program.id != current) {
      current = program.id;
      glUseProgram(current);
      glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      glUniform3fv(program.cameraPosition, 1, glm::value_ptr(view.position));
    }
    const gl::GpuMesh& mesh = meshes_->Get(batch.mesh);
    // The attributes are pointed at the batch's own first instance, as the draw call itself takes
    // no starting instance: at 80 bytes each, number 8 begins at byte 640.
    gl::GlMeshCache::BindInstances(mesh, instanceBuffer_, first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    first += batch.instances.size();
  }
  glBindVertexArray(0);
  return static_cast<int>(batches.size());
}

// Packs all quads into one upload and draws them as runs, one per texture, in the order sprites,
// trails, particles, so particles blend over the rest.
void GlRender::DrawQuads(const CameraView& view) {
  struct Run {
    GLuint texture;
    size_t first, count;
  };
  std::vector<Run> runs;
  quadVertices_.clear();
  const auto add = [&](GLuint texture, const std::vector<QuadVertex>& vertices) {
    if (vertices.empty()) return;
    // The start is counted in vertices: after 6 of sprites and 12 of trails, the particles begin
    // at 18.
    runs.push_back({texture, quadVertices_.size(), vertices.size()});
    quadVertices_.insert(quadVertices_.end(), vertices.begin(), vertices.end());
  };
  for (const SpriteBatch& s : list_.sprites) add(textures_->Get(s.texture), s.vertices);
  add(textures_->ribbon(), list_.trails);
  add(textures_->particle(), list_.particles);
  // An early return here leaves the blend state alone; DrawCamera resets it either way.
  if (runs.empty()) return;

  glBindVertexArray(quadVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  glUseProgram(quads_);
  glUniformMatrix4fv(quadsViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // colours come premultiplied
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    Draw(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
}

// Non-instanced draws go through here so that they are counted; DrawMeshes reports its own number
// instead.
void GlRender::Draw(GLenum mode, GLint first, GLsizei count) {
  glDrawArrays(mode, first, count);
  ++stats_.drawCalls;
}

bool GlRender::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // The order of the tests matters: targets_ is null until FinishInit makes it, so it is checked
  // before pixels are read.
  if (!hasFrame_ || !targets_ || !targets_->ReadPixels(rgba, width, height)) {
    LogWarning("RENDER", "no screenshot written to " + path + ": no frame has been drawn yet");
    return false;
  }
  if (!WritePng(path, width, height, rgba)) return false;
  LogInfo("RENDER", "screenshot " + path + " (" + std::to_string(width) + " x " +
                        std::to_string(height) + ")");
  return true;
}

}  // namespace engine
