#include "scene/ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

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
  // Clamping before the scaling keeps the cast within a byte: 0.5 becomes 128, and 1.2 becomes 255
  // instead of wrapping.
  const auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stored bottom first, four bytes to a texel: at width 128, texel (2, 1) starts at
      // byte (128 + 2) * 4 = 520.
      uint8_t* texel = &data->rgba[(static_cast<size_t>(y) * width + x) * 4];
      texel[0] = channel(colour.r);
      texel[1] = channel(colour.g);
      texel[2] = channel(colour.b);
      // Coverage scales alpha alone. Empty texels keep the full colour, so smoothing between
      // neighbours does not pull a dark fringe into the edge.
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
  // Off the corners one of the two is zero, and the distance needs no root.
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = ox == 0 ? oy : oy == 0 ? ox : std::hypot(ox, oy);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An edge one texel wide from a signed distance in texels.
float Edge(float distance) {
  // On the outline itself the coverage is 0.5; it reaches 1 half a texel inside and 0 half a texel
  // outside.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

bool InStar(float x, float y) {
  // Five outer points at radius 1 and five inner ones between them; the star points up.
  constexpr int kPoints = 10;
  struct Points {
    float x[kPoints], y[kPoints];
  };
  static const Points points = [] {
    constexpr float kInner = 0.45f;
    Points p;
    for (int i = 0; i < kPoints; ++i) {
      const float r = i % 2 == 0 ? 1.0f : kInner;
      const float a = 1.5707963f + 3.1415927f * static_cast<float>(i) / 5;
      p.x[i] = r * std::cos(a);
      p.y[i] = r * std::sin(a);
    }
    return p;
  }();
  const float* px = points.x;
  const float* py = points.y;
  bool inside = false;
  for (int i = 0, j = kPoints - 1; i < kPoints; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
      inside = !inside;
  return inside;
}

// Icon shapes on the square [-1, 1]², y up: whether a point is inked.
bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A piece of a ring centred on (cx, 0), opening to the right and reaching halfAngle radians up and
// down; a half angle of pi gives the whole ring.
bool InArc(float x, float y, float cx, float inner, float outer, float halfAngle) {
  const float r = std::hypot(x - cx, y);
  return r >= inner && r <= outer && std::abs(std::atan2(y, x - cx)) <= halfAngle;
}

bool InSpeaker(float x, float y) {
  const bool body = InBox(x, y, -0.8f, -0.28f, -0.4f, 0.28f);
  // The cone widens from the body's height to 0.7 at its mouth.
  const bool cone = x >= -0.42f && x <= 0.05f && std::abs(y) <= 0.28f + (x + 0.42f) * 0.9f;
  // Both sound waves are centred on the cone's mouth; the outer one ends at x = 0.05 + 0.74 =
  // 0.79, still within the square.
  return body || cone || InArc(x, y, 0.05f, 0.3f, 0.44f, 0.8f) ||
         InArc(x, y, 0.05f, 0.6f, 0.74f, 0.8f);
}

bool InBuzz(float x, float y) {
  const float frame = BoxDistance(x, y, 0.36f, 0.7f, 0.14f);
  const bool screen = BoxDistance(x, y - 0.06f, 0.24f, 0.5f, 0.04f) < 0;
  // Sits in the strip of frame left below the screen, whose lower edge is at 0.06 - 0.5 = -0.44.
  const bool button = std::hypot(x, y + 0.58f) < 0.07f;
  const bool shakes = (std::abs(x) >= 0.52f && std::abs(x) <= 0.6f && std::abs(y) <= 0.36f) ||
                      (std::abs(x) >= 0.72f && std::abs(x) <= 0.8f && std::abs(y) <= 0.22f);
  return (frame < 0 && !screen && !button) || shakes;
}

bool InBall(float x, float y) {
  // A shine cut out of the upper left makes the disc read as a ball.
  return std::hypot(x, y) < 0.82f && std::hypot(x + 0.32f, y - 0.32f) > 0.17f;
}

bool InLock(float x, float y) {
  const bool body = BoxDistance(x, y + 0.3f, 0.62f, 0.46f, 0.12f) < 0;
  const bool keyhole =
      std::hypot(x, y + 0.24f) < 0.13f || InBox(x, y, -0.05f, -0.58f, 0.05f, -0.3f);
  // The upper half of a ring around y = 0.1. The body reaches up to -0.3 + 0.46 = 0.16, so the two
  // overlap and no gap shows.
  const bool shackle = y > 0.1f && InArc(x, y - 0.1f, 0, 0.3f, 0.48f, 3.1415927f);
  return (body && !keyhole) || shackle;
}

bool InCoin(float x, float y) {
  const float r = std::hypot(x, y);
  const bool rim = r < 0.86f && r > 0.72f;
  // The disc stops at 0.6 and the rim starts at 0.72, which leaves a clear band between them; an
  // upright slot is cut from the middle.
  const bool face = r < 0.6f && !(std::abs(x) < 0.09f && std::abs(y) < 0.36f);
  return rim || face;
}

// What is painted is kept for every later run of the process: a texture is pixels made from its
// key alone and never changes, so a new run would paint the very same ones again.
struct Painted {
  std::map<std::tuple<int, int, int, int>, Texture> boxes;
  std::map<int, Texture> disc, rings, star;
  std::map<std::string, Texture> icons;
};
Painted& Shelf() {
  static Painted painted;  // shared by every run
  return painted;
}

// `key` must hold everything the painting in `make` depends on, or a request gets another shape's
// texture. The texture is shared, while the sprite around it is made anew on each call.
template <class Key>
Sprite Cached(std::map<Key, Texture>& cache, const Key& key, const std::function<Texture()>& make) {
  auto at = cache.find(key);
  if (at == cache.end()) at = cache.emplace(key, make()).first;
  return Whole(at->second);
}

}  // namespace

Sprite RoundedBox(Vec2 size, float radius, float thickness) {
  const int w = std::max(4, static_cast<int>(std::lround(size.x * kTexelsPerUnit)));
  const int h = std::max(4, static_cast<int>(std::lround(size.y * kTexelsPerUnit)));
  const int r = static_cast<int>(
      std::lround(std::min(radius * kTexelsPerUnit, static_cast<float>(std::min(w, h)) / 2.0f)));
  const int t = static_cast<int>(std::lround(thickness * kTexelsPerUnit));
  return Cached<std::tuple<int, int, int, int>>(Shelf().boxes, {w, h, r, t}, [&] {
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
  return Cached<int>(Shelf().disc, 0, [] {
    const float c = kRoundSize / 2.0f;
    return Paint("ui_disc", kRoundSize, kRoundSize, Color::White(),
                 [&](float x, float y) { return Edge(std::hypot(x - c, y - c) - (c - 1)); });
  });
}

Sprite Ring(float thickness) {
  const int key = static_cast<int>(std::lround(thickness * 1000));
  return Cached<int>(Shelf().rings, key, [&] {
    const float c = kRoundSize / 2.0f;
    const float outer = c - 1, inner = outer * (1 - thickness);
    return Paint("ui_ring", kRoundSize, kRoundSize, Color::White(), [&](float x, float y) {
      const float d = std::hypot(x - c, y - c);
      return std::min(Edge(d - outer), Edge(inner - d));
    });
  });
}

namespace {
// A shape of the unit square painted with smooth edges: several samples per texel.
Texture PaintShape(const std::string& name, const Color& colour,
                   const std::function<bool(float, float)>& inside) {
  constexpr int kSamples = 4;  // per axis
  const float c = kRoundSize / 2.0f;
  return Paint(name, kRoundSize, kRoundSize, colour, [&](float x, float y) {
    int hits = 0;
    for (int i = 0; i < kSamples; ++i)
      for (int j = 0; j < kSamples; ++j) {
        // The samples lie 0.375 and 0.125 of a texel to either side of the centre, so coverage
        // comes in sixteenths.
        const float sx = x - 0.5f + (static_cast<float>(i) + 0.5f) / kSamples;
        const float sy = y - 0.5f + (static_cast<float>(j) + 0.5f) / kSamples;
        // Dividing by 62 rather than 64 leaves two empty texels at the border, so a star tip at
        // radius 1 is not clipped.
        hits += inside((sx - c) / (c - 2), (sy - c) / (c - 2));
      }
    return static_cast<float>(hits) / (kSamples * kSamples);
  });
}
}  // namespace

Sprite Star() {
  return Cached<int>(Shelf().star, 0, [] { return PaintShape("ui_star", kStarGold, InStar); });
}

namespace {
const std::map<std::string, bool (*)(float, float)> kIcons = {
    {"speaker", InSpeaker}, {"buzz", InBuzz}, {"ball", InBall},
    {"star", InStar},       {"coin", InCoin}, {"lock", InLock}};
}  // namespace

std::vector<std::string> IconNames() {
  std::vector<std::string> names;
  for (const auto& [name, shape] : kIcons) names.push_back(name);
  return names;
}

Sprite Icon(const std::string& name) {
  const auto& shapes = kIcons;
  return Cached<std::string>(Shelf().icons, name, [&] {
    const auto shape = shapes.find(name);
    return PaintShape("ui_icon_" + name, Color::White(), [&](float x, float y) {
      return shape != shapes.end() && shape->second(x, y);
    });
  });
}

}  // namespace ui_art
