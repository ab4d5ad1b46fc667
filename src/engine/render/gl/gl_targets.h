// The framebuffers of a frame: the 3D pass draws into a scene target (fewer pixels at a low
// quality level, multisampled or read back through an edge-softening pass at a high one) that is
// resolved into the window's back buffer, which the UI draws over and screenshots read. Without
// a scene target the 3D pass draws into a full-size target with depth, copied to the window.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  /// Frees the buffers; the context must still be current.
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  /// Sizes the targets for a window framebuffer of `width` x `height` pixels, the 3D pass at
  /// `scale` (0..1] of each side with `samples` per pixel (0: none; clamped to the driver's
  /// limit). `smoothEdges` without samples keeps the 3D picture in a texture for an edge pass
  /// (smoothSource). Rebuilds only what changed. A refused scene target is logged and the 3D pass
  /// draws into the full-size one; false when even that is refused (nothing can be drawn).
  bool Configure(int width, int height, float scale, int samples, bool smoothEdges);
  /// Binds the 3D pass's target and sets the viewport to it.
  void BindScene();
  int sceneWidth() const { return sceneSize_[0]; }
  int sceneHeight() const { return sceneSize_[1]; }
  int samples() const { return samples_; }
  /// Resolves and scales the 3D picture into the output (the window's back buffer or the
  /// full-size target) and binds that; a picture kept for the edge pass is left for the caller
  /// to draw from smoothSource.
  void FinishScene();
  /// The 3D picture's texture when it waits for the edge pass into the output; 0 when
  /// FinishScene already put it there.
  GLuint smoothSource() const { return scene_.texture; }
  /// Puts the output into the window's back buffer.
  void Present();
  /// The output as RGBA8 rows from the top, alpha forced opaque; before the window's buffers
  /// are swapped. False before the first Configure.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0, texture = 0;
    int width = 0, height = 0, samples = 0;
  };
  // `texture`: the colour goes to a sampled texture instead of a renderbuffer.
  static bool Make(Target& target, int width, int height, int samples, bool depth,
                   bool texture = false);
  static void Free(Target& target);
  static void Blit(const Target& from, const Target& to, GLenum filter);
  const Target& scene() const;
  // Where the UI draws: the window when the 3D pass has its own target, else the full-size one.
  const Target& output() const;

  struct Request {
    int width = 0, height = 0;
    float scale = 0;
    int samples = 0;
    bool smoothEdges = false;
    friend bool operator==(const Request&, const Request&) = default;
  };

  Target scene_, resolve_, full_;
  Target window_;  // framebuffer 0, never freed
  Request request_;
  bool configured_ = false;
  int sceneSize_[2] = {0, 0};
  int samples_ = 0;
  int maxSamples_ = -1;
};

}  // namespace engine::gl
