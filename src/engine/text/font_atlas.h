// The UI font: the normal and bold faces baked once into one signed-distance atlas, so labels of
// any size and both styles stay sharp and share one texture. No GPU needed: the renderer
// uploads the pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/font_face.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace engine::text {

struct FontAtlasSettings {
  std::string normalPath = (Files::FontDir() / "DejaVuSans.ttf").string();
  /// Titles, numbers and buttons: a rounded display face (fonts-comfortaa), else the first of
  /// the others that loads.
  std::vector<std::string> boldPaths = {(Files::FontDir() / "Comfortaa-Bold.ttf").string(),
                                        (Files::FontDir() / "DejaVuSans-Bold.ttf").string()};
  /// Bake pixels per line. Distance fields scale well, so this only limits how sharp corners are.
  float pixelHeight = 48;
  /// Bake pixels of distance kept around each glyph; the edge sits at the value 128.
  int spread = 6;
  int width = 1024;  // atlas width in pixels; the height follows from the glyphs
};

/// One channel of distance per pixel: 128 on a glyph's edge, more inside, less outside.
struct FontAtlas {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height bytes, rows from the bottom up
  FontFace normal, bold;
  float spread = 0;  // bake pixels from the edge value to 0 or 255

  const FontFace& face(Text::Style style) const {
    return style == Text::Style::Bold ? bold : normal;
  }
};

/// Reads both faces' font files and bakes ASCII and Latin-1 of each. A font file that is missing
/// or broken is logged; a face none of whose files loads is replaced by the other; with neither,
/// logged and nullopt (labels are then not drawn). Cost: a few hundred milliseconds, once at
/// start-up. Any thread.
std::optional<FontAtlas> BakeFontAtlas(const FontAtlasSettings& settings = {});

/// BakeFontAtlas in pieces, for a caller that must not block for long (a page's start): Step
/// bakes glyphs until `budgetSeconds` have passed and says whether all are done; Finish does
/// what is left and packs the atlas, as BakeFontAtlas returns it. Once.
class FontAtlasBake {
 public:
  explicit FontAtlasBake(const FontAtlasSettings& settings = {});
  ~FontAtlasBake();
  bool Step(double budgetSeconds);
  std::optional<FontAtlas> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::text
