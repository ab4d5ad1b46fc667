// GPU copies of the textures the 3D pass draws (sprites, background pictures), and the few
// textures it paints for itself: white, the soft particle disc and the ribbon's soft edges.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <memory>
#include <unordered_map>

#include "platform/render.h"

namespace engine::gl {

class GlTextureCache {
 public:
  /// Paints and uploads the built-in textures; the context must be current.
  GlTextureCache();
  /// Frees every texture; the context must still be current.
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// The copy of `texture`, uploaded on first use; white for null or malformed pixels.
  GLuint Get(const Texture& texture);
  GLuint white() const { return white_; }
  /// A round spot, opaque in the middle and fading to its edge.
  GLuint particle() const { return particle_; }
  /// Opaque along the middle of a ribbon (v = 0.5), fading to both edges.
  GLuint ribbon() const { return ribbon_; }
  /// Frees the copies of textures that no longer exist.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const TextureData> source;
    GLuint id = 0;
  };
  static GLuint Upload(const TextureData& data);

  GLuint white_ = 0, particle_ = 0, ribbon_ = 0;
  std::unordered_map<const TextureData*, Entry> textures_;
};

}  // namespace engine::gl
