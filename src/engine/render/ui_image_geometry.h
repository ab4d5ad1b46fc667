// The triangles of an image: its whole rectangle, or the part a fill amount shows. No GPU
// needed; the UI renderer adds colour and draws them.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace engine::ui {

struct ImageVertex {
  Vec2 position;  // units of the rectangle given
  Vec2 uv;
};

/// Appends triangles (three vertices each) covering what `image` shows of `rect`; `uv` is the
/// texture rectangle that spans `rect`. A horizontal fill keeps the `fillAmount` share of the
/// width from its origin side; a radial fill sweeps that share of a turn about the centre, from
/// the origin side's middle, the angle measured as if the rectangle were a square. Nothing for
/// an amount of 0. Cost: at most 5 triangles.
void AppendImageTriangles(const Image& image, const Rect& rect, const Rect& uv,
                          std::vector<ImageVertex>& out);

}  // namespace engine::ui
