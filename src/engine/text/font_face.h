// Glyph metrics of one font face at its bake size: where each glyph's quad sits relative to the
// pen and where its picture is in the atlas. Plain data, so text layout runs without a GPU and
// tests can build a face by hand.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/types.h"

namespace engine::text {

/// One baked glyph. Lengths are bake pixels, y up from the baseline.
struct Glyph {
  Vec2 offset{0, 0};  // the quad's lower-left corner from the pen on the baseline
  Vec2 size{0, 0};    // zero for blank glyphs (space)
  Vec2 uvMin{0, 0}, uvMax{0, 0};
  float advance = 0;  // pen movement to the next glyph
};

class FontFace {
 public:
  /// Character drawn for one the face lacks.
  static constexpr char32_t kFallback = U'?';

  /// Bake pixels from the descender line to the ascender line: one line of text.
  float lineHeight = 0;
  /// Bake pixels from the baseline up to the ascender line.
  float ascent = 0;

  void AddGlyph(char32_t codepoint, const Glyph& glyph) { glyphs_[codepoint] = glyph; }
  void AddKerning(char32_t left, char32_t right, float pixels) {
    kerning_[Key(left, right)] = pixels;
  }

  /// The glyph, or the fallback's when the face lacks it; null when it has neither. Cheap.
  const Glyph* Find(char32_t codepoint) const;
  /// Extra pen movement between two characters, bake pixels (usually negative). Cheap.
  float Kerning(char32_t left, char32_t right) const;
  bool empty() const { return glyphs_.empty(); }

 private:
  static uint64_t Key(char32_t left, char32_t right) {
    return (static_cast<uint64_t>(left) << 32) | right;
  }
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine::text
