/*
 * Bakes the distance pictures of one or two font faces and packs them into a single-channel atlas.
 * The FontAtlasBake constructor loads the fonts and lists the faces, Step bakes their glyphs and
 * then their kerning in small pieces, and Finish runs the remaining steps, places the pictures and
 * fills in texture coordinates. All of it works on one heap-allocated State, whose faces and
 * bitmaps point into its own fonts and atlas. When no font loads, State stays not ok: Step then
 * reports done at once and Finish returns nullopt.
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

// InitFont keeps a pointer into bytes, so the string must neither change nor move while info is in
// use; holding the struct by unique_ptr keeps its address fixed.
struct LoadedFont {
  std::string bytes;  // stb reads the font in place
  stbtt_fontinfo info{};
};

// Null, with a warning logged, when the file cannot be read or stb does not accept it; the
// constructor then makes do with another font.
std::unique_ptr<LoadedFont> LoadFont(const std::string& path) {
  auto file = Files::ReadTextFile(path);
  if (!file) {
    LogWarning("UI", "font " + path + " unavailable (" + file.error + ")");
    return nullptr;
  }
  auto font = std::make_unique<LoadedFont>();
  font->bytes = std::move(*file);
  // Taken after the string has moved into its final place, since moving a string can change where
  // its characters are.
  const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
  constexpr size_t kHeaderSize = 12;  // stb reads the table directory without checking
  const int offset = font->bytes.size() < kHeaderSize ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, data, offset)) {
    LogWarning("UI", "font " + path + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

// A glyph's distance picture before it has a place in the atlas.
struct Bitmap {
  FontFace* face;
  char32_t codepoint;
  int width, height;
  std::vector<uint8_t> rows;  // top row first, as stb writes them
};

float FaceScale(const LoadedFont& font, const FontAtlasSettings& settings) {
  return stbtt_ScaleForPixelHeight(&font.info, settings.pixelHeight);
}

void SetFaceMetrics(const LoadedFont& font, const FontAtlasSettings& settings, FontFace& face) {
  const float scale = FaceScale(font, settings);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
  face.ascent = static_cast<float>(ascent) * scale;
  // stb gives descent as a negative number below the baseline, so subtracting it adds its depth:
  // 1900 and -500 units make a line of 2400.
  face.lineHeight = static_cast<float>(ascent - descent) * scale;
}

// One glyph's metrics and distance picture; false when the font has no such glyph.
bool BakeGlyph(const LoadedFont& font, const FontAtlasSettings& settings, FontFace& face,
               char32_t c, std::vector<Bitmap>& bitmaps) {
  const stbtt_fontinfo& info = font.info;
  const float scale = FaceScale(font, settings);
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
  // Index 0 is the font's missing-glyph picture. Leaving it out lets FontFace::Find fall back to
  // its own substitute.
  if (index == 0) return false;
  // Makes the value fall to 0 exactly spread pixels outside the edge: with a spread of 6 it
  // changes by about 21.3 per pixel from 128.
  const float distanceScale = static_cast<float>(kEdgeValue) / static_cast<float>(settings.spread);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  Glyph glyph;
  glyph.advance = static_cast<float>(advance) * scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, settings.spread, kEdgeValue,
                                         distanceScale, &w, &h, &xoff, &yoff);
  // stb returns null for a glyph with no outline, such as a space; it gets no bitmap but still
  // keeps its advance.
  if (sdf) {
    // stb measures y downwards to the picture's top, while Glyph wants the lower-left corner with
    // y up: yoff -40 and height 50 give -10, ten pixels below the baseline.
    glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    bitmaps.push_back({&face, c, w, h, std::vector<uint8_t>(sdf, sdf + w * h)});
    stbtt_FreeSDF(sdf, nullptr);
  }
  face.AddGlyph(c, glyph);
  return true;
}

void AddKerning(const LoadedFont& font, const FontAtlasSettings& settings, FontFace& face,
                const std::vector<char32_t>& present) {
  const float scale = FaceScale(font, settings);
  // Glyph indices are looked up once per character, because the loops below try every ordered
  // pair: up to 191 * 191 = 36481 for the baked set.
  std::vector<int> indices;
  for (char32_t c : present)
    indices.push_back(stbtt_FindGlyphIndex(&font.info, static_cast<int>(c)));
  for (size_t l = 0; l < present.size(); ++l)
    for (size_t r = 0; r < present.size(); ++r)
      if (int kern = stbtt_GetGlyphKernAdvance(&font.info, indices[l], indices[r]))
        face.AddKerning(present[l], present[r], static_cast<float>(kern) * scale);
}

// Shelves of glyphs, tallest first; returns the height the atlas needs.
int Pack(std::vector<Bitmap>& bitmaps, int width, std::vector<std::pair<int, int>>& places) {
  std::vector<size_t> order(bitmaps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bitmaps[a].height > bitmaps[b].height; });
  // Places are indexed like bitmaps, not in the sorted order, so Finish can match them by
  // position.
  places.assign(bitmaps.size(), {0, 0});
  constexpr int kGap = 1;  // keeps linear filtering from reaching a neighbour
  int x = kGap, y = kGap, shelf = 0;
  for (size_t i : order) {
    const Bitmap& b = bitmaps[i];
    // In a width of 100, glyphs 40, 40 and 30 wide with heights 50, 45 and 40 go to (1, 1) and
    // (42, 1); the third would end past the edge at 114, so it opens a shelf at (1, 52), and the
    // height returned is 93.
    if (x + b.width + kGap > width) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places[i] = {x, y};
    x += b.width + kGap;
    shelf = std::max(shelf, b.height);
  }
  // Without any bitmap this is still 2, so the division by the height in Finish holds.
  return y + shelf + kGap;
}

}  // namespace

// Faces and bitmaps hold raw pointers to the fonts and to atlas.normal and atlas.bold, so a State
// must stay where it was made.
struct FontAtlasBake::State {
  FontAtlasSettings settings;
  std::unique_ptr<LoadedFont> normal, bold;
  FontAtlas atlas;
  std::vector<Bitmap> bitmaps;
  // The work in order: each face's glyphs one by one, then its kerning.
  struct Face {
    const LoadedFont* font;
    FontFace* face;
    // The characters this font really has; kerning is looked up for these alone.
    std::vector<char32_t> present;
  };
  std::vector<Face> faces;
  std::vector<char32_t> characters = BakedCharacters();
  // The position in the work: the current face, and the next character to bake for it.
  size_t face = 0, next = 0;
  double seconds = 0;
  // True from a successful construction until Finish hands the atlas over.
  bool ok = false;
};

FontAtlasBake::FontAtlasBake(const FontAtlasSettings& settings)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.settings = settings;
  // A shelf must hold the widest glyph, which is under two lines wide with its spread.
  const bool fits = static_cast<float>(settings.width) >=
                    2 * (settings.pixelHeight + 2 * static_cast<float>(settings.spread));
  assert(settings.pixelHeight > 0 && settings.spread > 0 && fits);
  // Repeats the assert's conditions because assert disappears under NDEBUG. The negated comparison
  // also turns away a NaN height. With the default settings the width needed is 2 * (48 + 12) =
  // 120.
  if (!(settings.pixelHeight > 0) || settings.spread <= 0 || !fits) return;
  const auto start = std::chrono::steady_clock::now();
  s.normal = LoadFont(settings.normalPath);
  for (const std::string& path : settings.boldPaths)
    if ((s.bold = LoadFont(path))) break;
  if (!s.normal && !s.bold) {
    LogError("UI", "no UI font could be loaded: labels are not drawn");
    return;
  }
  if (!s.normal || !s.bold)
    LogWarning("UI", std::string("drawing ") + (s.normal ? "bold" : "normal") +
                         " labels in the other face");
  s.atlas.width = settings.width;
  s.atlas.spread = static_cast<float>(settings.spread);
  // A lone font, even a bold one, is baked as the normal face; Finish then copies it to the bold
  // one.
  const LoadedFont& first = s.normal ? *s.normal : *s.bold;
  SetFaceMetrics(first, settings, s.atlas.normal);
  s.faces.push_back({&first, &s.atlas.normal, {}});
  if (s.normal && s.bold) {
    SetFaceMetrics(*s.bold, settings, s.atlas.bold);
    s.faces.push_back({s.bold.get(), &s.atlas.bold, {}});
  }
  s.ok = true;
  s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FontAtlasBake::~FontAtlasBake() = default;

bool FontAtlasBake::Step(double budgetSeconds) {
  State& s = *state_;
  if (!s.ok) return true;
  const auto start = std::chrono::steady_clock::now();
  const auto spent = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  while (s.face < s.faces.size()) {
    State::Face& f = s.faces[s.face];
    if (s.next < s.characters.size()) {
      const char32_t c = s.characters[s.next++];
      if (BakeGlyph(*f.font, s.settings, *f.face, c, s.bitmaps)) f.present.push_back(c);
    } else {
      // Needs the finished present list, so it waits for the face's last character. The whole
      // table is built as one piece of work, whatever the budget.
      AddKerning(*f.font, s.settings, *f.face, f.present);
      ++s.face;
      s.next = 0;
    }
    // Checked after a piece of work, so even a zero budget moves on by one glyph or one kerning
    // table and repeated calls come to an end.
    if (spent() >= budgetSeconds) break;
  }
  // Adds just the time spent inside the call, so the logged total leaves out the caller's pauses
  // between steps.
  s.seconds += spent();
  return s.face >= s.faces.size();
}

std::optional<FontAtlas> FontAtlasBake::Finish() {
  while (!Step(1e9)) {
  }
  State& s = *state_;
  if (!s.ok) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  FontAtlas& atlas = s.atlas;
  std::vector<std::pair<int, int>> places;
  atlas.height = Pack(s.bitmaps, atlas.width, places);
  atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
  const Vec2 texel(1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height));
  for (size_t i = 0; i < s.bitmaps.size(); ++i) {
    const Bitmap& b = s.bitmaps[i];
    const auto [x, y] = places[i];
    for (int row = 0; row < b.height; ++row)  // flipped: the atlas starts at the bottom row
      std::copy_n(&b.rows[static_cast<size_t>(row) * b.width], b.width,
                  &atlas.pixels[static_cast<size_t>(y + b.height - 1 - row) * atlas.width + x]);
    // BakeGlyph added this character along with its bitmap, so Find returns the glyph itself, not
    // the fallback. The copy keeps its metrics while the coordinates are added.
    Glyph glyph = *b.face->Find(b.codepoint);
    glyph.uvMin = Vec2(x, y) * texel;
    glyph.uvMax = Vec2(x + b.width, y + b.height) * texel;
    b.face->AddGlyph(b.codepoint, glyph);
  }
  // Must follow the loop above, or the copied face would lack its texture coordinates.
  if (s.faces.size() < 2) atlas.bold = atlas.normal;
  s.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  LogInfo("UI", "font atlas " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height) +
                    " baked in " + std::to_string(static_cast<int>(s.seconds * 1000)) + " ms");
  // The atlas is about to be moved out, so a second Finish returns nullopt instead of an emptied
  // one.
  s.ok = false;
  return std::move(atlas);
}

std::optional<FontAtlas> BakeFontAtlas(const FontAtlasSettings& settings) {
  return FontAtlasBake(settings).Finish();
}

}  // namespace engine::text
