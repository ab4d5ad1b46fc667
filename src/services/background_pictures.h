// The background pictures behind the road, painted in code from data/backgrounds.json: a grey
// ground with soft glows, light bands and out-of-focus discs. The gradient material multiplies
// them with the palette's two colours, so a texel of 1 shows the palette as it is and the ground
// below 1 sets the discs off against a slightly darker gradient.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

#include "platform/render.h"

/// A big soft light spot.
struct BackgroundGlow {
  float x = 0.5f, y = 0.7f;  // centre, fractions of the width and height from the lower left
  float radius = 0.6f;       // fraction of the height
  float strength = 0;        // 0: no glow
};

/// Straight soft beams of light across the picture.
struct BackgroundBands {
  int count = 0;
  float angleDegrees = 60;                   // from the horizontal
  float minWidth = 0.05f, maxWidth = 0.15f;  // fractions of the width
  float strength = 0.15f;
};

/// Out-of-focus lights: discs of random place, size, colour and strength.
struct BackgroundDiscs {
  int count = 12;
  float minRadius = 0.03f, maxRadius = 0.1f;  // fractions of the width
  float softness = 0.4f;  // fraction of the radius over which a disc fades out at its edge
  float minStrength = 0.2f, maxStrength = 0.5f;  // how far a disc lifts the ground to its colour
  bool ring = false;  // a brighter rim and a dimmer middle, as a lens shows a light
  std::vector<Color> colors{Color::White()};
};

struct BackgroundPicture {
  std::string name;
  uint32_t seed = 1;      // the picture's own random sequence, never the game's generator
  float base = 0.75f;     // brightness of the ground
  float vignette = 0.2f;  // darkening towards the corners, 0 to 1
  BackgroundGlow glow;
  BackgroundBands bands;
  std::vector<BackgroundDiscs> discs;
};

struct BackgroundContent {
  int width = 128, height = 256;  // pixels of every picture
  std::vector<BackgroundPicture> pictures;
};

template <class F>
void JsonFields(F& f, BackgroundGlow& r) {
  f("x", r.x, Within{-1, 2});
  f("y", r.y, Within{-1, 2});
  f("radius", r.radius, Within{0, 10});
  f("strength", r.strength, Within{0, 1});
}
template <class F>
void JsonFields(F& f, BackgroundBands& r) {
  f("count", r.count, Within{0, 1000});
  f("angleDegrees", r.angleDegrees, Within{-360, 360});
  f("minWidth", r.minWidth, Within{0, 10});
  f("maxWidth", r.maxWidth, Within{0, 10});
  f("strength", r.strength, Within{0, 1});
}
template <class F>
void JsonFields(F& f, BackgroundDiscs& r) {
  f("count", r.count, Within{0, 1000});
  f("minRadius", r.minRadius, Within{0, 10});
  f("maxRadius", r.maxRadius, Within{0, 10});
  f("softness", r.softness, Within{0, 1});
  f("minStrength", r.minStrength, Within{0, 1});
  f("maxStrength", r.maxStrength, Within{0, 1});
  f("ring", r.ring);
  f("colors", r.colors);
}
template <class F>
void JsonFields(F& f, BackgroundPicture& r) {
  f("name", r.name);
  f("seed", r.seed);
  f("base", r.base, Within{0, 1});
  f("vignette", r.vignette, Within{0, 1});
  f("glow", r.glow);
  f("bands", r.bands);
  f("discs", r.discs);
}
template <class F>
void JsonFields(F& f, BackgroundContent& r) {
  f("width", r.width, Within{1, 4096});
  f("height", r.height, Within{1, 4096});
  f("pictures", r.pictures);
}

/// Why the content cannot be painted ("backgrounds.json /pictures/2/discs/0: ..."), or empty.
std::string CheckBackgrounds(const BackgroundContent& content);
/// Paints one picture, opaque RGBA8, named "background/" + its name. Deterministic: the same
/// record gives the same pixels. Cost: one pass over the pixels plus each disc's square.
TextureData PaintBackground(const BackgroundPicture& picture, int width, int height);
/// Every picture as a sprite one world unit wide, pivot in the middle.
std::vector<Sprite> MakeBackgroundSprites(const BackgroundContent& content);
