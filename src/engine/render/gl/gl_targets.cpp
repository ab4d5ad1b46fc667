/*
 * Keeps up to three offscreen framebuffers and moves a frame's colour through them by blits.
 * Configure picks the route: straight into the full-size target, through a scene target, or
 * through a scene target and then a single-sample one of the same size. BindScene, FinishScene and
 * Present then run in that order, and the first two tell the route from which framebuffer names
 * are non-zero. ReadPixels takes the full-size picture, so it is meaningful once FinishScene has
 * filled it.
 */
#include "engine/render/gl/gl_targets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace engine::gl {

GlRenderTargets::~GlRenderTargets() {
  Free(scene_);
  Free(resolve_);
  Free(full_);
}

bool GlRenderTargets::Configure(int width, int height, float scale, int samples) {
  if (width <= 0 || height <= 0) return false;
  const Request request{width, height, scale, samples};
  // A repeated request returns the earlier result, failure included, so a refused size is not
  // tried and logged again until the request changes.
  if (request == request_) return configured_;
  request_ = request;
  if (maxSamples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // One sample counts as none; a request for 8 with a driver limit of 4 becomes 4.
  samples = samples > 1 ? std::min(samples, maxSamples_) : 0;
  scale = std::clamp(scale, 0.1f, 1.0f);
  // 1280 x 720 at 0.75 gives 960 x 540; the lower bound of 1 keeps a tiny window from rounding to
  // an empty target.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  configured_ =
      (full_.width == width && full_.height == height) || Make(full_, width, height, 0, true);
  if (!configured_) return false;
  // At full scale, 0 samples draw directly and 4 samples need only the scene target. At 0.75, 0
  // samples still need only the scene target, while 4 samples need the resolve target too.
  const bool direct = samples == 0 && sw == width && sh == height;
  const bool resolve = samples > 0 && (sw != width || sh != height);
  bool ok = direct || (scene_.width == sw && scene_.height == sh && scene_.samples == samples) ||
            Make(scene_, sw, sh, samples, true);
  if (ok && resolve && (resolve_.width != sw || resolve_.height != sh))
    ok = Make(resolve_, sw, sh, 0, false);
  if (direct || !ok) {
    // Without its own target the 3D pass draws straight into the full-size one.
    Free(scene_);
    Free(resolve_);
    sceneSize_[0] = width;
    sceneSize_[1] = height;
    samples_ = 0;
  } else {
    // A resolve target left from an earlier request would send FinishScene down the two-copy path
    // with a stale size.
    if (!resolve) Free(resolve_);
    sceneSize_[0] = sw;
    sceneSize_[1] = sh;
    samples_ = samples;
  }
  return true;
}

const GlRenderTargets::Target& GlRenderTargets::scene() const {
  return scene_.framebuffer ? scene_ : full_;
}

void GlRenderTargets::BindScene() {
  glBindFramebuffer(GL_FRAMEBUFFER, scene().framebuffer);
  glViewport(0, 0, sceneSize_[0], sceneSize_[1]);
}

void GlRenderTargets::FinishScene() {
  if (scene_.framebuffer) {
    if (resolve_.framebuffer) {
      // Samples resolve only between targets of one size; scaling up is a second copy.
      Blit(scene_, resolve_, GL_NEAREST);
      Blit(resolve_, full_, GL_LINEAR);
    } else {
      // With samples both sizes are equal here, so nearest loses nothing; without them this copy
      // does the scaling and wants linear.
      Blit(scene_, full_, scene_.samples ? GL_NEAREST : GL_LINEAR);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, full_.framebuffer);
  glViewport(0, 0, full_.width, full_.height);
}

void GlRenderTargets::Present() {
  // A default Target has framebuffer 0, which is the window.
  Target window;
  window.width = full_.width;
  window.height = full_.height;
  Blit(full_, window, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderTargets::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!full_.framebuffer) return false;
  width = full_.width;
  height = full_.height;
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> bottomUp(row * height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, full_.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(bottomUp.size());
  // GL returns the bottom row first: with 3 rows, output row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + row * (height - 1 - y), row, rgba.data() + row * y);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// Replaces whatever `t` held. On refusal `t` ends up zeroed, so the size comparisons in Configure
// do not mistake it for a usable target.
bool GlRenderTargets::Make(Target& t, int width, int height, int samples, bool depth) {
  Free(t);
  t.width = width;
  t.height = height;
  t.samples = samples;
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  const auto storage = [&](GLuint& buffer, GLenum format, GLenum attachment) {
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  storage(t.color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  if (depth) storage(t.depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  LogError("RENDER", "the driver refuses a " + std::to_string(width) + " x " +
                         std::to_string(height) + " target with " + std::to_string(samples) +
                         " samples (status " + std::to_string(status) + ")");
  Free(t);
  return false;
}

// Zero names are skipped, so freeing a target that was never made issues no GL call.
void GlRenderTargets::Free(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void GlRenderTargets::Blit(const Target& from, const Target& to, GLenum filter) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
  glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                    filter);
}

}  // namespace engine::gl
