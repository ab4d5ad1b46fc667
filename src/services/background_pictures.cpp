#include "services/background_pictures.h"

#include <cmath>
#include <memory>

namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr int kMaxSide = 2048;

// The picture's own sequence (xorshift32), so painting never moves the game's generator.
class PictureRandom {
 public:
  explicit PictureRandom(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Value() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Value(); }

 private:
  uint32_t state_;
};

Vec2 PixelCentre(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

float SmoothStep(float edge0, float edge1, float x) {
  if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

struct Pixels {
  int width, height;
  std::vector<Vec3> rgb;

  Vec3& at(int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; }
  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // Moves the pixel towards `color` by `amount` (0 to 1).
  void Lift(int x, int y, const Vec3& color, float amount) {
    Vec3& c = at(x, y);
    c += (color - c) * Clamp01(amount);
  }
};

void PaintGlow(Pixels& canvas, const BackgroundGlow& glow) {
  if (glow.strength <= 0) return;
  const Vec2 size = canvas.size();
  const Vec2 centre{glow.x * size.x, glow.y * size.y};
  const float radius = glow.radius * size.y;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const float d = glm::length(PixelCentre(x, y) - centre);
      canvas.Lift(x, y, Vec3(1), glow.strength * (1 - SmoothStep(0, radius, d)));
    }
}

void PaintBands(Pixels& canvas, const BackgroundBands& bands, PictureRandom& random) {
  const Vec2 normal{-std::sin(bands.angleDegrees * kDegToRad),
                    std::cos(bands.angleDegrees * kDegToRad)};
  // Offsets along the normal that reach from one corner of the picture to the other.
  const Vec2 size = canvas.size();
  const float reach = std::abs(normal.x) * size.x + std::abs(normal.y) * size.y;
  const float low = std::min(0.0f, normal.x * size.x) + std::min(0.0f, normal.y * size.y);
  for (int i = 0; i < bands.count; ++i) {
    const float offset = low + random.Value() * reach;
    const float halfWidth = 0.5f * size.x * random.Range(bands.minWidth, bands.maxWidth);
    for (int y = 0; y < canvas.height; ++y)
      for (int x = 0; x < canvas.width; ++x) {
        const float d = std::abs(glm::dot(PixelCentre(x, y), normal) - offset);
        canvas.Lift(x, y, Vec3(1), bands.strength * (1 - SmoothStep(0, halfWidth, d)));
      }
  }
}

void PaintDiscs(Pixels& canvas, const BackgroundDiscs& discs, PictureRandom& random) {
  const Vec2 size = canvas.size();
  const float colors = static_cast<float>(discs.colors.size());
  for (int i = 0; i < discs.count; ++i) {
    const Vec2 centre{random.Value() * size.x, random.Value() * size.y};
    const float radius = size.x * random.Range(discs.minRadius, discs.maxRadius);
    const Color& pick = discs.colors[std::min(discs.colors.size() - 1,
                                              static_cast<size_t>(random.Value() * colors))];
    const Vec3 color{pick.r, pick.g, pick.b};
    const float strength = random.Range(discs.minStrength, discs.maxStrength);
    const int x0 = std::max(0, static_cast<int>(centre.x - radius));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(centre.x + radius));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(centre.y + radius));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float t = glm::length(PixelCentre(x, y) - centre) / radius;
        if (t >= 1) continue;
        float f = 1 - SmoothStep(1 - discs.softness, 1, t);
        if (discs.ring) f *= 0.35f + 0.65f * t * t * t;
        canvas.Lift(x, y, color, strength * f);
      }
  }
}

void PaintVignette(Pixels& canvas, float vignette) {
  const Vec2 size = canvas.size();
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const Vec2 n = 2.0f * PixelCentre(x, y) / size - 1.0f;
      canvas.at(x, y) *= 1 - vignette * 0.5f * glm::dot(n, n);
    }
}

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}

bool InUnit(float v) {
  return v >= 0 && v <= 1;
}

}  // namespace

std::string CheckBackgrounds(const BackgroundContent& content) {
  if (content.width < 1 || content.height < 1 || content.width > kMaxSide ||
      content.height > kMaxSide)
    return "backgrounds.json: width and height must be 1 to " + std::to_string(kMaxSide);
  if (content.pictures.empty()) return "backgrounds.json: no picture";
  for (size_t i = 0; i < content.pictures.size(); ++i) {
    const BackgroundPicture& p = content.pictures[i];
    const std::string at = "backgrounds.json /pictures/" + std::to_string(i);
    if (p.name.empty()) return at + ": needs a name";
    if (!InUnit(p.base) || !InUnit(p.vignette) || !InUnit(p.glow.strength) ||
        !InUnit(p.bands.strength))
      return at + ": base, vignette and strengths must be 0 to 1";
    if (p.glow.radius <= 0) return at + "/glow: radius must be positive";
    if (p.bands.count < 0 || p.bands.minWidth <= 0 || p.bands.maxWidth < p.bands.minWidth)
      return at + "/bands: needs count >= 0 and 0 < minWidth <= maxWidth";
    for (size_t j = 0; j < p.discs.size(); ++j) {
      const BackgroundDiscs& d = p.discs[j];
      const std::string dat = at + "/discs/" + std::to_string(j);
      if (d.count < 0 || d.colors.empty()) return dat + ": needs count >= 0 and a colour";
      if (d.minRadius <= 0 || d.maxRadius < d.minRadius)
        return dat + ": needs 0 < minRadius <= maxRadius";
      if (!InUnit(d.softness) || !InUnit(d.minStrength) || !InUnit(d.maxStrength) ||
          d.maxStrength < d.minStrength)
        return dat + ": softness and strengths must be 0 to 1, minStrength <= maxStrength";
    }
  }
  return {};
}

TextureData PaintBackground(const BackgroundPicture& picture, int width, int height) {
  Pixels canvas{width, height,
                std::vector<Vec3>(static_cast<size_t>(width) * height, Vec3(picture.base))};
  PictureRandom random(picture.seed);
  PaintGlow(canvas, picture.glow);
  PaintBands(canvas, picture.bands, random);
  for (const BackgroundDiscs& discs : picture.discs) PaintDiscs(canvas, discs, random);
  PaintVignette(canvas, picture.vignette);

  TextureData texture{"background/" + picture.name, width, height, {}};
  texture.rgba.reserve(canvas.rgb.size() * 4);
  for (const Vec3& c : canvas.rgb)
    texture.rgba.insert(texture.rgba.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255});
  return texture;
}

std::vector<Sprite> MakeBackgroundSprites(const BackgroundContent& content) {
  std::vector<Sprite> sprites;
  for (const BackgroundPicture& picture : content.pictures) {
    auto texture = std::make_shared<const TextureData>(
        PaintBackground(picture, content.width, content.height));
    Sprite sprite = Sprite::Create(
        texture, Rect{0, 0, static_cast<float>(content.width), static_cast<float>(content.height)});
    sprite.pixelsPerUnit = static_cast<float>(content.width);
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}
