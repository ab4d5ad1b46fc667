// The framebuffers of a frame: the 3D pass draws into a scene target (fewer pixels at a low
// quality level, multisampled at a high one); it is resolved into a full-size target that the
// UI draws over, that screenshots read and that is copied to the window.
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
  /// limit). Rebuilds only what changed. A refused scene target is logged and the 3D pass draws
  /// into the full-size one; false when even that is refused (nothing can be drawn).
  bool Configure(int width, int height, float scale, int samples);
  /// Binds the 3D pass's target and sets the viewport to it.
  void BindScene();
  int sceneWidth() const { return sceneSize_[0]; }
  int sceneHeight() const { return sceneSize_[1]; }
  int samples() const { return samples_; }
  /// Resolves and scales the 3D picture into the full-size target and binds that one.
  void FinishScene();
  /// Copies the full-size target into the window's back buffer.
  void Present();
  /// The full-size target as RGBA8 rows from the top, alpha forced opaque. False before the
  /// first Configure.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  static bool Make(Target& target, int width, int height, int samples, bool depth);
  static void Free(Target& target);
  static void Blit(const Target& from, const Target& to, GLenum filter);
  const Target& scene() const;

  struct Request {
    int width = 0, height = 0;
    float scale = 0;
    int samples = 0;
    friend bool operator==(const Request&, const Request&) = default;
  };

  Target scene_, resolve_, full_;
  Request request_;
  bool configured_ = false;
  int sceneSize_[2] = {0, 0};
  int samples_ = 0;
  int maxSamples_ = -1;
};

}  // namespace engine::gl
