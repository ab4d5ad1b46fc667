// The frame's widgets as one vertex list: every active canvas of the current scene, bottom one
// first, each tree parents before children and earlier siblings before later ones, cut into
// runs that share a texture. Meshes inside a canvas (the shop's skin previews) come as runs of
// mesh batches drawn between the widget runs, in the same tree order. No GPU needed; the UI
// renderer uploads and draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/text/font_atlas.h"
#include "platform/render.h"

namespace engine::ui {

/// How a vertex takes its colour: plain, times the texture, or as a glyph of the font atlas.
enum class Paint : uint8_t { Colour, Texture, Glyph };

struct UiVertex {
  Vec2 position;  // framebuffer pixels from the lower-left corner
  Vec2 uv;
  uint8_t rgba[4];
  float paint;  // a Paint value
};

/// A run of triangles drawn with one texture bound.
struct UiDrawCommand {
  Texture texture;  // null: the font atlas
  uint32_t first = 0, count = 0;
  bool sampled = false;  // false while only plain colours are in the run: any texture will do
};

/// Meshes drawn together, depth-tested among themselves, before widget run `beforeCommand`
/// (`commands.size()`: after the last one). Instance matrices map mesh units to framebuffer
/// pixels from the lower-left corner, z away from the viewer, one pixel per unit.
struct UiMeshRun {
  uint32_t beforeCommand = 0;
  bool clearDepth = false;  // the first run of its canvas: earlier canvases' depth is stale
  std::vector<MeshBatch> batches;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  std::vector<UiMeshRun> meshRuns;
  void Clear() {
    vertices.clear();
    commands.clear();
    meshRuns.clear();
  }
};

/// Replaces `out` with the widgets of the current scene for a framebuffer of `framebufferSize`
/// pixels. Each canvas spans the whole framebuffer. Fully transparent widgets add nothing;
/// labels are skipped when `font` is null. A mesh sits where its transform puts it relative to
/// the centre of its nearest widget rectangle, one local unit per canvas unit. Main thread. Cost:
/// walks the canvases.
void BuildUiDrawList(const text::FontAtlas* font, Vec2 framebufferSize, UiDrawList& out);

}  // namespace engine::ui
