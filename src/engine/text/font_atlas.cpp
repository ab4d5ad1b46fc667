/*
 * Turns font files into one distance-field texture plus the metrics text layout needs.
 * BakeFontAtlas loads the faces, BakeFace fills each FontFace with metrics and collects loose
 * bitmaps, Pack gives every bitmap a place, and a last pass copies the pixels and completes the
 * glyphs. Texture coordinates can only come last, because they depend on the atlas height, which
 * is known after packing. Until then the bitmaps point back at the faces inside the atlas, so
 * those must stay where they are.
 */
#include "engine/text/font_atlas.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <memory>

#include "platform/files.h"
#include "platform/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::text {
namespace {

constexpr unsigned char kEdgeValue = 128;

// What the UI texts use: printable ASCII and Latin-1 (accented letters, currency signs).
std::vector<char32_t> BakedCharacters() {
  std::vector<char32_t> chars;
  for (char32_t c = 0x20; c <= 0x7E; ++c) chars.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) chars.push_back(c);
  return chars;
}

// `info` keeps a pointer into `bytes`, so the string must stay unchanged for as long as `info` is
// used, and a copied struct would still point at the original's bytes.
struct LoadedFont {
  std::string bytes;  // stb reads the font in place
  stbtt_fontinfo info{};
};

std::unique_ptr<LoadedFont> LoadFont(const std::string& path) {
  auto file = Files::ReadTextFile(path);
  if (!file) {
    LogWarning("UI", "font " + path + " unavailable (" + file.error + ")");
    return nullptr;
  }
  auto font = std::make_unique<LoadedFont>();
  font->bytes = std::move(*file);
  // Taken after the move, since the address must be that of the string the struct keeps.
  const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
  constexpr size_t kHeaderSize = 12;  // stb reads the table directory without checking
  // Too short a file gets the same -1 that stb returns for data it does not recognise. Index 0 is
  // the first font when the file is a collection.
  const int offset = font->bytes.size() < kHeaderSize ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, data, offset)) {
    LogWarning("UI", "font " + path + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

// A glyph's distance picture before it has a place in the atlas.
struct Bitmap {
  // Points into the atlas under construction; the glyph is completed through it after packing.
  FontFace* face;
  char32_t codepoint;
  int width, height;
  std::vector<uint8_t> rows;  // top row first, as stb writes them
};

void BakeFace(const LoadedFont& font, const FontAtlasSettings& settings, FontFace& face,
              std::vector<Bitmap>& bitmaps) {
  const stbtt_fontinfo& info = font.info;
  // The scale makes ascent minus descent equal pixelHeight. Descent is negative below the
  // baseline: 1900 and -500 font units span 2400, so at 48 pixels the scale is 0.02, the ascent 38
  // and the line height 48.
  const float scale = stbtt_ScaleForPixelHeight(&info, settings.pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  face.ascent = static_cast<float>(ascent) * scale;
  face.lineHeight = static_cast<float>(ascent - descent) * scale;

  // Value lost per pixel away from the edge. With a spread of 6 it is about 21.3, so 6 pixels
  // outside the edge the value reaches 0, and 6 pixels inside it saturates at 255.
  const float distanceScale = static_cast<float>(kEdgeValue) / static_cast<float>(settings.spread);
  std::vector<std::pair<char32_t, int>> present;  // codepoint, glyph index
  for (char32_t c : BakedCharacters()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 means the font lacks the character. Leaving it out lets FontFace::Find answer with
    // the fallback instead of an empty box.
    if (index == 0) continue;
    present.emplace_back(c, index);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, settings.spread, kEdgeValue,
                                           distanceScale, &w, &h, &xoff, &yoff);
    // stb returns null for a glyph with no outline, such as the space. It is still added below,
    // with zero size, because its advance moves the pen.
    if (sdf) {
      // stb measures y downwards from the baseline to the bitmap's top, while Glyph wants the
      // lower edge with y up. With yoff -40 and h 46 the lower edge is at -6, just the spread
      // below the baseline.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      bitmaps.push_back({&face, c, w, h, std::vector<uint8_t>(sdf, sdf + w * h)});
      stbtt_FreeSDF(sdf, nullptr);
    }
    face.AddGlyph(c, glyph);
  }
  // Tries each ordered pair, up to 191 x 191 per face. Zero results are not stored, as
  // FontFace::Kerning already returns 0 for an unknown pair.
  for (auto [left, li] : present)
    for (auto [right, ri] : present)
      if (int kern = stbtt_GetGlyphKernAdvance(&info, li, ri))
        face.AddKerning(left, right, static_cast<float>(kern) * scale);
}

// Shelves of glyphs, tallest first; returns the height the atlas needs.
int Pack(std::vector<Bitmap>& bitmaps, int width, std::vector<std::pair<int, int>>& places) {
  // Sorts indices rather than the bitmaps, so that places[i] still belongs to bitmaps[i].
  std::vector<size_t> order(bitmaps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bitmaps[a].height > bitmaps[b].height; });
  places.assign(bitmaps.size(), {0, 0});
  constexpr int kGap = 1;  // keeps linear filtering from reaching a neighbour
  int x = kGap, y = kGap, shelf = 0;
  for (size_t i : order) {
    const Bitmap& b = bitmaps[i];
    // At width 1024, a 60 pixel glyph at x = 970 would end at 1031 with its gap, so it opens a new
    // shelf above the current one.
    if (x + b.width + kGap > width) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places[i] = {x, y};
    x += b.width + kGap;
    shelf = std::max(shelf, b.height);
  }
  // Without bitmaps this is still 2, so the caller can divide by the height.
  return y + shelf + kGap;
}

}  // namespace

std::optional<FontAtlas> BakeFontAtlas(const FontAtlasSettings& settings) {
  // A shelf must hold the widest glyph, which is under two lines wide with its spread.
  const bool fits = static_cast<float>(settings.width) >=
                    2 * (settings.pixelHeight + 2 * static_cast<float>(settings.spread));
  assert(settings.pixelHeight > 0 && settings.spread > 0 && fits);
  // Repeats the assert for builds that compile it out. The negated comparison also rejects a NaN
  // height.
  if (!(settings.pixelHeight > 0) || settings.spread <= 0 || !fits) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<LoadedFont> normal = LoadFont(settings.normalPath);
  std::unique_ptr<LoadedFont> bold;
  for (const std::string& path : settings.boldPaths)
    if ((bold = LoadFont(path))) break;
  if (!normal && !bold) {
    LogError("UI", "no UI font could be loaded: labels are not drawn");
    return std::nullopt;
  }
  if (!normal || !bold)
    LogWarning(
        "UI", std::string("drawing ") + (normal ? "bold" : "normal") + " labels in the other face");

  FontAtlas atlas;
  atlas.width = settings.width;
  atlas.spread = static_cast<float>(settings.spread);
  std::vector<Bitmap> bitmaps;
  // A lone bold face is baked into atlas.normal, and the copy near the end fills the other style.
  BakeFace(normal ? *normal : *bold, settings, atlas.normal, bitmaps);
  if (normal && bold) BakeFace(*bold, settings, atlas.bold, bitmaps);

  std::vector<std::pair<int, int>> places;
  atlas.height = Pack(bitmaps, atlas.width, places);
  // Zero reads as far outside a glyph, so gaps and unused space draw nothing.
  atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
  const Vec2 texel(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height));
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    const auto [x, y] = places[i];
    for (int row = 0; row < b.height; ++row)  // flipped: the atlas starts at the bottom row
      std::copy_n(&b.rows[static_cast<size_t>(row) * b.width], b.width,
                  &atlas.pixels[static_cast<size_t>(y + b.height - 1 - row) * atlas.width + x]);
    // Find cannot fall back here, since BakeFace added this code point to the same face. It
    // returns a const pointer, hence the copy that is changed and added again.
    Glyph glyph = *b.face->Find(b.codepoint);
    glyph.uvMin = Vec2(x, y) * texel;
    glyph.uvMax = Vec2(x + b.width, y + b.height) * texel;
    b.face->AddGlyph(b.codepoint, glyph);
  }
  // Must follow the loop above: the bitmaps refer to atlas.normal alone in this case, so an
  // earlier copy would lack texture coordinates.
  if (!normal || !bold) atlas.bold = atlas.normal;

  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  LogInfo("UI", "font atlas " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height) +
                    " baked in " + std::to_string(ms) + " ms");
  return atlas;
}

}  // namespace engine::text
