/*
 * Turns a UTF-8 label into positioned quads in two passes. LayoutText decodes and normalises the
 * text, lets WrapParagraph cut each paragraph into measured lines, and then walks a pen along each
 * line once the line count has fixed the block's height. Measuring and wrapping work in bake
 * pixels; `scale` converts to box units. FitFontSize shares the decoding and measuring but does
 * not wrap.
 */
#include "engine/text/text_layout.h"

#include <string>

namespace engine::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point per character; a malformed sequence reads as one replacement character per
// byte, so a broken label still shows where it is broken.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
    // character.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    char32_t c = extra == 0   ? lead
                 : extra == 1 ? lead & 0x1F
                 : extra == 2 ? lead & 0x0F
                              : lead & 0x07;
    // For C3 A9 the lead leaves 3 and one byte follows: (3 << 6) | 0x29 = 0xE9, an accented e. A
    // sequence cut off by the end of the string is malformed.
    bool valid = extra >= 0 && i + extra < s.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // `valid` is tested first because `extra` may be -1, which must not index the table. C0 AF
    // decodes to 0x2F, below the two-byte minimum of 0x80, and so is rejected.
    valid = valid && c >= kMinimum[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out.push_back(valid ? c : kReplacement);
    i += valid ? extra + 1 : 1;
  }
  return out;
}

float Advance(const FontFace& face, char32_t c) {
  const Glyph* g = face.Find(c);
  return g ? g->advance : 0.0f;
}

struct Line {
  // A view into the decoded string, which must outlive the line and stay unchanged.
  std::u32string_view chars;
  float width;  // bake pixels, trailing spaces left out
};

float MeasureWithoutTrailingSpaces(const FontFace& face, std::u32string_view chars) {
  while (!chars.empty() && chars.back() == U' ') chars.remove_suffix(1);
  float width = 0;
  for (size_t i = 0; i < chars.size(); ++i)
    width += Advance(face, chars[i]) + (i > 0 ? face.Kerning(chars[i - 1], chars[i]) : 0);
  return width;
}

// Greedy wrapping of one paragraph at spaces; `maxWidth` in bake pixels.
void WrapParagraph(const FontFace& face, std::u32string_view para, float maxWidth,
                   std::vector<Line>& lines) {
  size_t start = 0;
  float width = 0;
  size_t lastSpace = std::u32string_view::npos;
  for (size_t i = 0; i < para.size(); ++i) {
    const char32_t c = para[i];
    width += Advance(face, c) + (i > start ? face.Kerning(para[i - 1], c) : 0);
    // A space never triggers a break, even past the limit, because trailing spaces do not count
    // towards a line's width.
    if (c == U' ') {
      lastSpace = i;
      continue;
    }
    // With 10 wide characters and a limit of 45, "aa bb" reaches 50 at the last b. "aa" becomes a
    // line, the space is dropped, and the width restarts at 20 for "bb". Without an earlier space
    // the word runs on; a space at the very start does not count, as it would give an empty line.
    if (width > maxWidth && lastSpace != std::u32string_view::npos && lastSpace > start) {
      const auto line = para.substr(start, lastSpace - start);
      lines.push_back({line, MeasureWithoutTrailingSpaces(face, line)});
      start = lastSpace + 1;
      lastSpace = std::u32string_view::npos;
      width = MeasureWithoutTrailingSpaces(face, para.substr(start, i + 1 - start));
    }
  }
  // Added even when empty, so a blank line keeps its height.
  const auto rest = para.substr(start);
  lines.push_back({rest, MeasureWithoutTrailingSpaces(face, rest)});
}

// 0 for left or lower, 0.5 for centre, 1 for right or upper.
Vec2 AlignFractions(Text::Align align) {
  // Relies on the enum running in rows of three, left to right, upper row first: index 5 gives 1
  // across and 0.5 up, the middle right.
  const int index = static_cast<int>(align);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

void LayoutText(const FontFace& face, std::string_view utf8, float fontSize, Text::Align align,
                const Rect& box, std::vector<GlyphQuad>& out) {
  if (face.empty() || face.lineHeight <= 0 || !(fontSize > 0)) return;
  const float scale = fontSize / face.lineHeight;  // units per bake pixel

  std::u32string chars = DecodeUtf8(utf8);
  for (char32_t& c : chars)
    if (c == U'\t') c = U' ';
  // Makes "\r\n" a single break. It must precede the views taken below, since erasing shifts
  // characters.
  std::erase(chars, U'\r');
  const std::u32string_view all(chars);
  std::vector<Line> lines;
  for (size_t start = 0;;) {
    const size_t end = all.find(U'\n', start);
    // On the last paragraph `end` is npos, and substr cuts the oversized count to what is left.
    WrapParagraph(face, all.substr(start, end - start), box.width / scale, lines);
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }

  const Vec2 fraction = AlignFractions(align);
  const float blockHeight = fontSize * static_cast<float>(lines.size());
  // Two lines of 20 in a box 100 high at y = 0 put the block's top at 100, 70 or 40 for upper,
  // middle and lower. A block taller than the box makes the difference negative, so upper text
  // overflows downwards and centred text both ways.
  const float blockTop = box.y + blockHeight + (box.height - blockHeight) * fraction.y;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const float baseline = blockTop - static_cast<float>(n) * fontSize - face.ascent * scale;
    float pen = box.x + (box.width - line.width * scale) * fraction.x;
    for (size_t i = 0; i < line.chars.size(); ++i) {
      const char32_t c = line.chars[i];
      if (i > 0) pen += face.Kerning(line.chars[i - 1], c) * scale;
      const Glyph* g = face.Find(c);
      if (!g) continue;
      // Blank glyphs give no quad but still move the pen.
      if (g->size.x > 0 && g->size.y > 0)
        out.push_back({{pen + g->offset.x * scale, baseline + g->offset.y * scale,
                        g->size.x * scale, g->size.y * scale},
                       g->uvMin,
                       g->uvMax});
      pen += g->advance * scale;
    }
  }
}

float FitFontSize(const FontFace& face, std::string_view utf8, float fontSize, float width) {
  if (face.empty() || face.lineHeight <= 0 || !(fontSize > 0) || !(width > 0)) return fontSize;
  const std::u32string chars = DecodeUtf8(utf8);
  const std::u32string_view all(chars);
  float widest = 0;  // bake pixels
  for (size_t start = 0;;) {
    const size_t end = all.find(U'\n', start);
    widest = std::max(widest, MeasureWithoutTrailingSpaces(face, all.substr(start, end - start)));
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }
  // A line of 600 bake pixels at line height 48 and size 24 needs 300 units; a width of 150 halves
  // the size to 12. Empty text needs 0 and keeps its size, so nothing is divided by zero.
  const float needed = widest * fontSize / face.lineHeight;
  return needed > width ? fontSize * width / needed : fontSize;
}

}  // namespace engine::text
