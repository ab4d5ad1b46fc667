/*
 * Maps texture data on the CPU to GL texture names, uploading on the first Get. Entries are keyed
 * by address but hold only a weak reference, so the cache never keeps a picture alive; an expired
 * reference marks a copy as stale. Get replaces a stale copy when its address is used again, and
 * Sweep deletes the rest. The built-in textures are painted once and live as long as the cache.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::gl {

namespace {

// White pixels whose alpha is `alpha(u, v)` at each texel centre (u, v in 0..1).
TextureData Paint(const char* name, int width, int height,
                  const std::function<float(float, float)>& alpha) {
  TextureData t{name, width, height, std::vector<uint8_t>(size_t(width) * height * 4, 255)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float a = alpha((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      t.rgba[(size_t(y) * width + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
  return t;
}

// Smoothstep falling from 1 at d = 0 through 0.5 at d = 0.5 to 0 from d = 1 on.
float SmoothFalloff(float d) {
  const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

GlTextureCache::GlTextureCache() {
  white_ = Upload(Paint("white", 1, 1, [](float, float) { return 1.0f; }));
  // The distance is doubled so that it reaches 1 at the middle of each side; the corners, at about
  // 1.41, are fully transparent.
  particle_ = Upload(Paint("particle", 64, 64, [](float u, float v) {
    return SmoothFalloff(std::hypot(u - 0.5f, v - 0.5f) * 2.0f);
  }));
  // Opaque for v from 0.35 to 0.65, where the doubled distance is at most 0.3; the remaining 0.7
  // fades out.
  ribbon_ = Upload(Paint("ribbon", 1, 32, [](float, float v) {
    return SmoothFalloff(std::max(std::abs(v - 0.5f) * 2.0f - 0.3f, 0.0f) / 0.7f);
  }));
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : textures_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  const GLuint own[] = {white_, particle_, ribbon_};
  glDeleteTextures(3, own);
}

GLuint GlTextureCache::Get(const Texture& texture) {
  if (!texture) return white_;
  Entry& entry = textures_[texture.get()];
  // A new entry's empty weak pointer also counts as expired, so first use and a reused address
  // share this path.
  if (entry.source.expired()) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.source = texture;
    entry.id = Upload(*texture);
  }
  // A failed upload stays as id 0 and is not retried while its source lives.
  return entry.id ? entry.id : white_;
}

GLuint GlTextureCache::Upload(const TextureData& data) {
  // glTexImage2D reads width x height x 4 bytes whatever the vector holds, so the size must match
  // exactly.
  if (data.width <= 0 || data.height <= 0 ||
      data.rgba.size() != size_t(data.width) * data.height * 4)
    return 0;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows from the bottom up, as GL reads them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

void GlTextureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
}

}  // namespace engine::gl
