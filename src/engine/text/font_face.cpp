/*
 * Answers text layout's lookups from two hash maps: a missing character gets the fallback glyph,
 * if there is one, and an unlisted pair gets no kerning.
 */
#include "engine/text/font_face.h"

namespace engine::text {

const Glyph* FontFace::Find(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  auto fallback = glyphs_.find(kFallback);
  return fallback != glyphs_.end() ? &fallback->second : nullptr;
}

float FontFace::Kerning(char32_t left, char32_t right) const {
  auto it = kerning_.find(Key(left, right));
  return it != kerning_.end() ? it->second : 0.0f;
}

}  // namespace engine::text
