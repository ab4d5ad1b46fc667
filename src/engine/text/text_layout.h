// Text layout: where each glyph of a label goes inside the label's rectangle. No GPU needed;
// the UI renderer turns the quads into vertices.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/font_face.h"
#include "platform/ui.h"

namespace engine::text {

/// A glyph's quad in the units of the box it was laid out in, y up.
struct GlyphQuad {
  Rect rect;
  Vec2 uvMin, uvMax;
};

/// Appends the quads of `utf8` set in `face` at `fontSize` units per line inside `box`. Lines
/// break at "\n" and, where a line is wider than the box, after the last space that fits (a
/// word wider than the box keeps a line of its own). Each line aligns horizontally, and the
/// block vertically, by `align`; text that does not fit runs over the box instead of being cut.
/// Characters the face lacks show its fallback; malformed UTF-8 does too. Cost: linear in the
/// text.
void LayoutText(const FontFace& face, std::string_view utf8, float fontSize, Text::Align align,
                const Rect& box, std::vector<GlyphQuad>& out);

/// `fontSize`, or smaller so that the widest line of `utf8` (lines broken at "\n" only) is no
/// wider than `width`. Cost: linear in the text.
float FitFontSize(const FontFace& face, std::string_view utf8, float fontSize, float width);

}  // namespace engine::text
