#include "scene/ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace ui_art {
namespace {

// Texels per canvas unit: one texel per pixel on the default 540 x 960 window.
constexpr float kTexelsPerUnit = 0.5f;
constexpr int kRoundSize = 128;  // discs, rings and the star
const Color kStarGold{1.0f, 0.78f, 0.24f, 1};

// `coverage(x, y)` in [0, 1] at texel centres, measured in texels from the lower left.
Texture Paint(const std::string& name, int width, int height, const Color& colour,
              const std::function<float(float, float)>& coverage) {
  auto data = std::make_shared<TextureData>();
  data->name = name;
  data->width = width;
  data->height = height;
  data->rgba.resize(static_cast<size_t>(width) * height * 4);
  const auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* texel = &data->rgba[(static_cast<size_t>(y) * width + x) * 4];
      texel[0] = channel(colour.r);
      texel[1] = channel(colour.g);
      texel[2] = channel(colour.b);
      texel[3] =
          channel(colour.a * coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
  return data;
}

Sprite Whole(const Texture& texture) {
  return Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)});
}

// Signed distance to a rounded box centred at the origin: negative inside.
float BoxDistance(float px, float py, float halfW, float halfH, float radius) {
  const float qx = std::abs(px) - (halfW - radius);
  const float qy = std::abs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An edge one texel wide from a signed distance in texels.
float Edge(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

bool InStar(float x, float y) {
  // Five outer points at radius 1 and five inner ones between them; the star points up.
  constexpr int kPoints = 10;
  constexpr float kInner = 0.45f;
  float px[kPoints], py[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    const float r = i % 2 == 0 ? 1.0f : kInner;
    const float a = 1.5707963f + 3.1415927f * static_cast<float>(i) / 5;
    px[i] = r * std::cos(a);
    py[i] = r * std::sin(a);
  }
  bool inside = false;
  for (int i = 0, j = kPoints - 1; i < kPoints; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
      inside = !inside;
  return inside;
}

template <class Key>
Sprite Cached(std::map<Key, Texture>& cache, const Key& key, const std::function<Texture()>& make) {
  auto at = cache.find(key);
  if (at == cache.end()) at = cache.emplace(key, make()).first;
  return Whole(at->second);
}

}  // namespace

Sprite RoundedBox(Vec2 size, float radius, float thickness) {
  static std::map<std::tuple<int, int, int, int>, Texture> cache;
  const int w = std::max(4, static_cast<int>(std::lround(size.x * kTexelsPerUnit)));
  const int h = std::max(4, static_cast<int>(std::lround(size.y * kTexelsPerUnit)));
  const int r = static_cast<int>(
      std::lround(std::min(radius * kTexelsPerUnit, static_cast<float>(std::min(w, h)) / 2.0f)));
  const int t = static_cast<int>(std::lround(thickness * kTexelsPerUnit));
  return Cached<std::tuple<int, int, int, int>>(cache, {w, h, r, t}, [&] {
    const float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
    return Paint("ui_box", w, h, Color::White(), [&](float x, float y) {
      const float d = BoxDistance(x - hw, y - hh, hw, hh, static_cast<float>(r));
      if (t <= 0) return Edge(d);
      const float ft = static_cast<float>(t);
      const float inner = BoxDistance(x - hw, y - hh, hw - ft, hh - ft,
                                      std::max(0.0f, static_cast<float>(r) - 1.0f * ft));
      return std::min(Edge(d), 1 - Edge(inner));
    });
  });
}

Sprite Disc() {
  static std::map<int, Texture> cache;
  return Cached<int>(cache, 0, [] {
    const float c = kRoundSize / 2.0f;
    return Paint("ui_disc", kRoundSize, kRoundSize, Color::White(),
                 [&](float x, float y) { return Edge(std::hypot(x - c, y - c) - (c - 1)); });
  });
}

Sprite Ring(float thickness) {
  static std::map<int, Texture> cache;
  const int key = static_cast<int>(std::lround(thickness * 1000));
  return Cached<int>(cache, key, [&] {
    const float c = kRoundSize / 2.0f;
    const float outer = c - 1, inner = outer * (1 - thickness);
    return Paint("ui_ring", kRoundSize, kRoundSize, Color::White(), [&](float x, float y) {
      const float d = std::hypot(x - c, y - c);
      return std::min(Edge(d - outer), Edge(inner - d));
    });
  });
}

Sprite Star() {
  static std::map<int, Texture> cache;
  return Cached<int>(cache, 0, [] {
    constexpr int kSamples = 4;  // per axis, for smooth edges
    const float c = kRoundSize / 2.0f;
    return Paint("ui_star", kRoundSize, kRoundSize, kStarGold, [&](float x, float y) {
      int hits = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
          const float sx = x - 0.5f + (static_cast<float>(i) + 0.5f) / kSamples;
          const float sy = y - 0.5f + (static_cast<float>(j) + 0.5f) / kSamples;
          hits += InStar((sx - c) / (c - 2), (sy - c) / (c - 2));
        }
      return static_cast<float>(hits) / (kSamples * kSamples);
    });
  });
}

}  // namespace ui_art
