// Labels without a GPU: where glyphs go inside a label's rectangle, and the font atlas bake.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font_atlas.h"
#include "engine/text/text_layout.h"
#include "platform/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::text::FontFace;
using engine::text::Glyph;
using engine::text::GlyphQuad;

// A monospaced face: every glyph advances 10 and is an 8 x 10 box 1 right of the pen, standing
// on the baseline; its uvMin.x names its character, so a quad tells what it shows.
FontFace MonoFace() {
  FontFace face;
  face.lineHeight = 20;
  face.ascent = 15;
  for (char32_t c : std::u32string(U"abcdeAV?\u00E9")) {
    const Vec2 uv(static_cast<float>(c), 0);
    face.AddGlyph(c, {{1, 0}, {8, 10}, uv, uv + Vec2(1, 1), 10});
  }
  face.AddGlyph(U' ', {{0, 0}, {0, 0}, {}, {}, 10});
  face.AddKerning(U'A', U'V', -3);
  return face;
}

std::vector<GlyphQuad> Layout(std::string_view text, Text::Align align, Rect box = {0, 0, 100, 60},
                              float fontSize = 20) {
  std::vector<GlyphQuad> quads;
  engine::text::LayoutText(MonoFace(), text, fontSize, align, box, quads);
  return quads;
}

// The glyphs of each line, top line first, keyed by the line's glyph bottom; every line is
// checked to start at the box's left edge.
using Lines = std::vector<std::pair<float, std::u32string>>;
Lines ByLine(const std::vector<GlyphQuad>& quads) {
  Lines lines;
  for (const GlyphQuad& q : quads) {
    if (lines.empty() || lines.back().first != q.rect.y) {
      EXPECT_EQ(q.rect.x, 1) << "line at " << q.rect.y << " starts at the left edge";
      lines.push_back({q.rect.y, {}});
    }
    lines.back().second += static_cast<char32_t>(q.uvMin.x);
  }
  return lines;
}

std::u32string Shown(const std::vector<GlyphQuad>& quads) {
  std::u32string s;
  for (const GlyphQuad& q : quads) s += static_cast<char32_t>(q.uvMin.x);
  return s;
}

TEST(UiTextLayout, AlignsTheLineInTheBoxByEachAlignment) {
  // "ab" is 20 wide and one 20-unit line; its first glyph's box starts 1 right of the pen and
  // stands on the baseline, 15 under the line's top.
  struct Case {
    Text::Align align;
    Vec2 firstGlyph;
  } cases[] = {
      {Text::Align::UpperLeft, {1, 45}},     {Text::Align::UpperCenter, {41, 45}},
      {Text::Align::UpperRight, {81, 45}},   {Text::Align::MiddleLeft, {1, 25}},
      {Text::Align::MiddleCenter, {41, 25}}, {Text::Align::MiddleRight, {81, 25}},
      {Text::Align::LowerLeft, {1, 5}},      {Text::Align::LowerCenter, {41, 5}},
      {Text::Align::LowerRight, {81, 5}},
  };
  for (const Case& c : cases) {
    const auto quads = Layout("ab", c.align, {0, 0, 100, 60});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, (Rect{c.firstGlyph.x, c.firstGlyph.y, 8, 10}))
        << "align " << static_cast<int>(c.align);
    EXPECT_EQ(quads[1].rect.x, c.firstGlyph.x + 10);
  }
}

TEST(UiTextLayout, BreaksLinesAtNewlinesAndWhereTheBoxIsFull) {
  // Two lines centred each on its own, the block centred as a whole: 40 high in a 60 box.
  auto quads = Layout("ab\ncde", Text::Align::MiddleCenter);
  ASSERT_EQ(Shown(quads), U"abcde");
  EXPECT_EQ(quads[0].rect.min(), Vec2(41, 35));
  EXPECT_EQ(quads[2].rect.min(), Vec2(36, 15)) << "second line one line lower, 30 wide";

  struct Case {
    const char* text;
    float width;
    Lines lines;  // left aligned, so each starts at x = 1
  } cases[] = {
      {"aa bb cc", 50, {{45, U"aabb"}, {25, U"cc"}}},            // "aa bb" fills 50 exactly
      {"aa bb cc", 49, {{45, U"aa"}, {25, U"bb"}, {5, U"cc"}}},  // one unit less
      {"a abcde", 30, {{45, U"a"}, {25, U"abcde"}}},             // a long word keeps a line
      {"abcde", 0, {{45, U"abcde"}}},                            // nothing to break at
      {"a\n\nb", 100, {{45, U"a"}, {5, U"b"}}},                  // an empty line has height
  };
  for (const Case& c : cases) {
    quads = Layout(c.text, Text::Align::UpperLeft, {0, 0, c.width, 60});
    EXPECT_EQ(ByLine(quads), c.lines) << c.text << " in " << c.width;
  }
}

TEST(UiTextLayout, RightAlignmentIgnoresTrailingSpacesAndFontSizeScalesEverything) {
  auto quads = Layout("ab  ", Text::Align::UpperRight);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].rect.max().x, 99) << "the last glyph's advance ends at the box's edge";

  quads = Layout("ab", Text::Align::LowerLeft, {0, 0, 100, 60}, 40);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].rect, (Rect{2, 10, 16, 20}));
  EXPECT_EQ(quads[1].rect.x, 22);
}

TEST(UiTextLayout, DecodesUtf8KernsAndShowsTheFallbackForWhatTheFaceLacks) {
  EXPECT_EQ(Shown(Layout("\xC3\xA9", Text::Align::UpperLeft)), U"\u00E9");
  EXPECT_EQ(Shown(Layout("a\xE2\x82\xAC"
                         "b",
                         Text::Align::UpperLeft)),
            U"a?b")
      << "euro sign";
  EXPECT_EQ(Shown(Layout("a\xC3", Text::Align::UpperLeft)), U"a?") << "cut-off sequence";
  EXPECT_EQ(Shown(Layout("\xC0\xAF", Text::Align::UpperLeft)), U"??") << "overlong slash";
  EXPECT_EQ(Shown(Layout("\xC3"
                         "a",
                         Text::Align::UpperLeft)),
            U"?a")
      << "no continuation";
  EXPECT_EQ(Shown(Layout("a\r\nb", Text::Align::UpperLeft)), U"ab");

  const auto quads = Layout("AV", Text::Align::UpperLeft);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].rect.x - quads[0].rect.x, 7) << "the pair's kerning pulls V closer";
  EXPECT_TRUE(Layout("ab", Text::Align::UpperLeft, {0, 0, 100, 60}, 0).empty());
}

TEST(UiTextLayout, ShrinkToFitScalesTheWidestLineIntoTheWidth) {
  struct Case {
    const char* text;
    float width, size;
  };
  // Font 20 is one bake unit a unit: "abcde" is 50 wide, "ab" 20, trailing spaces do not count.
  const Case cases[] = {
      {"abcde", 100, 20},    {"abcde", 50, 20}, {"abcde", 25, 10},
      {"ab\nabcde", 25, 10}, {"ab   ", 10, 10}, {"", 5, 20},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(engine::text::FitFontSize(MonoFace(), c.text, 20, c.width), c.size)
        << "\"" << c.text << "\" in " << c.width;
}

// ---------------------------------------------------------------------------------------------
// Font atlas
// ---------------------------------------------------------------------------------------------

bool FontsInstalled() {
  const engine::text::FontAtlasSettings defaults;
  return std::filesystem::exists(defaults.normalPath) &&
         std::filesystem::exists(defaults.boldPaths.back());
}

uint8_t DistanceAt(const engine::text::FontAtlas& atlas, Vec2 uv) {
  const int x = static_cast<int>(uv.x * static_cast<float>(atlas.width)),
            y = static_cast<int>(uv.y * static_cast<float>(atlas.height));
  return atlas.pixels[static_cast<size_t>(y) * atlas.width + x];
}

TEST(UiFontAtlas, BakesBothFacesWithTheirGlyphsInsideTheirQuads) {
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const auto atlas = engine::text::BakeFontAtlas();
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pixels.size(), static_cast<size_t>(atlas->width) * atlas->height);
  for (const FontFace* face : {&atlas->normal, &atlas->bold}) {
    EXPECT_FLOAT_EQ(face->lineHeight, 48);
    for (char32_t c : std::u32string(U"$0A\u00E9\u00FF")) {
      const Glyph* g = face->Find(c);
      ASSERT_TRUE(g);
      EXPECT_GT(g->advance, 0);
      EXPECT_NE(g->uvMin, face->Find(U'?')->uvMin) << static_cast<int>(c) << " is baked";
    }
    // The stem of "I" at the middle of its quad, the padding at its corner.
    const Glyph& stem = *face->Find(U'I');
    EXPECT_GT(DistanceAt(*atlas, (stem.uvMin + stem.uvMax) * 0.5f), 160);
    EXPECT_LT(DistanceAt(*atlas, stem.uvMin), 100);
    // "L" has its foot at the bottom: rows run from the bottom up, as the quads do.
    const Glyph& l = *face->Find(U'L');
    const Vec2 texel(1.0f / static_cast<float>(atlas->width),
                     1.0f / static_cast<float>(atlas->height));
    const float right = l.size.x * 0.75f;
    EXPECT_GT(DistanceAt(*atlas, l.uvMin + Vec2(right, atlas->spread + 2) * texel), 128);
    EXPECT_LT(DistanceAt(*atlas, l.uvMin + Vec2(right, l.size.y - atlas->spread - 2) * texel), 128);
  }
  EXPECT_NE(atlas->bold.Find(U'I')->advance, atlas->normal.Find(U'I')->advance)
      << "bold labels have a face of their own";
  EXPECT_LT(atlas->normal.Kerning(U'A', U'V'), 0);
}

// A page bakes the atlas a slice an animation frame: slices of no time at all (one glyph
// each) give the very atlas one bake gives.
TEST(UiFontAtlas, BakedInSlicesItIsTheSameAtlas) {
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const auto whole = engine::text::BakeFontAtlas();
  engine::text::FontAtlasBake bake;
  int slices = 1;
  while (!bake.Step(0)) ++slices;
  const auto sliced = bake.Finish();
  ASSERT_TRUE(whole && sliced);
  EXPECT_GT(slices, 100) << "a slice is a glyph";
  EXPECT_EQ(sliced->height, whole->height);
  EXPECT_TRUE(sliced->pixels == whole->pixels);
  for (char32_t c : std::u32string(U" AVa\u00E9")) {
    for (auto face : {&engine::text::FontAtlas::normal, &engine::text::FontAtlas::bold}) {
      const Glyph *a = ((*sliced).*face).Find(c), *b = ((*whole).*face).Find(c);
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->uvMin, b->uvMin);
      EXPECT_EQ(a->advance, b->advance);
    }
  }
  EXPECT_EQ(sliced->normal.Kerning(U'A', U'V'), whole->normal.Kerning(U'A', U'V'));
}

TEST(UiFontAtlas, AMissingDisplayFaceFallsBackToTheNextBoldFace) {
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  LogCapture log;
  engine::text::FontAtlasSettings settings;
  const std::string dejaVuBold = settings.boldPaths.back();
  settings.boldPaths = {"/nonexistent/Display.ttf", dejaVuBold};
  const auto atlas = engine::text::BakeFontAtlas(settings);
  ASSERT_TRUE(atlas);
  EXPECT_GT(atlas->bold.Find(U'I')->advance, atlas->normal.Find(U'I')->advance)
      << "DejaVu Sans Bold, wider than the normal face";
  EXPECT_EQ(log.Matching("/nonexistent/Display.ttf").size(), 1u);
  EXPECT_TRUE(log.Matching("in the other face").empty());
}

TEST(UiFontAtlas, MissingFontFilesAreLoggedAndNeverFatal) {
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  LogCapture log;
  engine::text::FontAtlasSettings settings;
  settings.boldPaths = {"/nonexistent/Bold.ttf"};
  const auto normalOnly = engine::text::BakeFontAtlas(settings);
  ASSERT_TRUE(normalOnly);
  EXPECT_EQ(normalOnly->bold.Find(U'I')->advance, normalOnly->normal.Find(U'I')->advance)
      << "bold labels use the normal face";
  EXPECT_EQ(log.Matching("/nonexistent/Bold.ttf").size(), 1u);

  // A file that is no font at all (empty, or text) counts as missing.
  TempDir dir;
  for (const char* junk : {"", "not a font, only some text"}) {
    log.Clear();
    Files::WriteTextFile(dir / "junk.ttf", junk);
    engine::text::FontAtlasSettings broken;
    broken.normalPath = (dir / "junk.ttf").string();
    const auto boldOnly = engine::text::BakeFontAtlas(broken);
    ASSERT_TRUE(boldOnly) << "the bold face draws every label";
    EXPECT_TRUE(boldOnly->normal.Find(U'A'));
    EXPECT_EQ(log.Matching("is not a TrueType font").size(), 1u);
  }

  log.Clear();
  settings.normalPath = "/nonexistent/Regular.ttf";
  EXPECT_FALSE(engine::text::BakeFontAtlas(settings));
  EXPECT_EQ(log.Matching("labels are not drawn").size(), 1u);
}

}  // namespace
