/*
 * Flattens the canvases into vertices, draw commands and mesh runs, in drawing order. For each
 * canvas the Builder walks the object tree, turning images and labels into triangles in local
 * units; Emit maps these to pixels and appends them to a command chosen by Run. Meshes go into
 * batches instead, placed between commands by MeshRun. The two sides cooperate through splitRun_,
 * which stops widgets drawn after a mesh from joining a command drawn before it.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ui_image_geometry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {
namespace {

uint8_t Channel(float value) {
  // Clamped first so the value fits a byte, then rounded: 0.5 becomes 127.5 and so 128.
  return static_cast<uint8_t>(std::lround(Clamp01(value) * 255));
}

Color Tint(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Builder {
 public:
  Builder(const text::FontAtlas* font, UiDrawList& out) : font_(font), out_(out) {}

  void AddCanvas(const ::Canvas& canvas, Vec2 framebufferSize) {
    const Vec2 size = canvas.size();
    // A canvas without area has nothing to show and would divide by zero below; the negated test
    // catches NaN as well.
    if (!(size.x > 0 && size.y > 0)) return;
    // A 960 by 540 canvas on a 1920 by 1080 framebuffer gives 2 pixels per unit on each axis.
    pixelsPerUnit_ = framebufferSize / size;
    firstMeshOfCanvas_ = true;
    Node(*canvas.gameObject(), CanvasFrame(canvas), *canvas.gameObject());
  }

 private:
  // Children draw after their parent; a nested canvas is drawn in its own turn. `widget` is the
  // nearest object with a rectangle at or above `object`: meshes sit about its centre.
  void Node(const GameObject& object, const Frame& frame, const GameObject& widget) {
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled())
      DrawImage(*image, frame);
    if (const Text* label = object.GetComponent<Text>(); label && label->enabled() && font_)
      DrawText(*label, frame);
    for (const auto& component : object.components())
      if (const auto* mesh = component->As<MeshRenderer>(); mesh && mesh->enabled())
        AddMesh(*mesh, frame, widget);
    for (size_t i = 0; i < object.childCount(); ++i) {
      const GameObject& child = *object.child(i);
      // A child without a rectangle passes its parent's widget on, so meshes deeper down still
      // find the rectangle they are centred on.
      if (child.activeInHierarchy() && !child.GetComponent<::Canvas>())
        Node(child, ChildFrame(frame, child), child.GetComponent<RectTransform>() ? child : widget);
    }
  }

  void AddMesh(const MeshRenderer& renderer, const Frame& frame, const GameObject& widget) {
    if (!renderer.mesh || renderer.mesh->indices.empty()) return;
    const Material& material = *renderer.sharedMaterial();
    const Color color = material.color();
    if (material.shader() == ShaderKind::Gradient || color.a <= 0) return;
    // The widget's rectangle centre in pixels; its scale carries over to depth as well.
    const Vec2 centre = (frame.offset + frame.scale * frame.local.center()) * pixelsPerUnit_;
    const Vec2 scale = frame.scale * pixelsPerUnit_;
    // Depth has no canvas axis of its own, so it takes the mean of the two: scales 2 and 3 give
    // 2.5. The absolute values keep a mirrored widget from turning depth round.
    const float depthScale = 0.5f * (std::abs(scale.x) + std::abs(scale.y));
    const Mat4 toPixels =
        glm::scale(glm::translate(Mat4(1.0f), Vec3(centre, 0)), Vec3(scale, depthScale));
    // Read from the right: mesh units to world, world to the widget's local space, then to pixels.
    // The widget's own place in the world cancels out, so a mesh at the widget's origin lands on
    // the rectangle's centre.
    const Mat4 model = toPixels * glm::inverse(widget.transform()->localToWorld()) *
                       renderer.transform()->localToWorld();
    std::vector<MeshBatch>& batches = MeshRun().batches;
    const bool lit = material.shader() == ShaderKind::Lit;
    // Objects with the same mesh and lighting become instances of one batch, each with its own
    // matrix and colour. This may draw them out of tree order within the run, where the depth test
    // decides what is in front.
    auto batch = std::find_if(batches.begin(), batches.end(), [&](const MeshBatch& b) {
      return b.mesh == renderer.mesh && b.lit == lit;
    });
    if (batch == batches.end())
      batch = batches.insert(batch, MeshBatch{.mesh = renderer.mesh, .lit = lit, .instances = {}});
    batch->instances.push_back({model, color});
  }

  // The mesh run that draws before the next widget run; widgets after it start a new run.
  UiMeshRun& MeshRun() {
    const auto next = static_cast<uint32_t>(out_.commands.size());
    // The last run can be extended while no command has been added since and the canvas is the
    // same. A new canvas starts its own run even at the same position, because that run carries
    // the flag to clear depth.
    if (firstMeshOfCanvas_ || out_.meshRuns.empty() || out_.meshRuns.back().beforeCommand != next)
      out_.meshRuns.push_back({next, firstMeshOfCanvas_, {}});
    firstMeshOfCanvas_ = false;
    // Makes the next widget open a new command. For image, mesh, image with one texture, the
    // second image would otherwise join command 0 and be drawn before the mesh, whose run has
    // beforeCommand 1.
    splitRun_ = true;
    return out_.meshRuns.back();
  }

  void DrawImage(const Image& image, const Frame& frame) {
    Color tint = image.color;
    // A gradient material has no "_Color", so the image keeps its own colour.
    if (image.material && image.material->HasColor("_Color"))
      tint = Tint(tint, image.material->color());
    if (tint.a <= 0) return;
    // A sprite shows its own rectangle of the texture; a material's texture shows whole.
    Texture texture = image.sprite.texture;
    Rect uv{0, 0, 1, 1};
    if (texture && texture->width > 0 && texture->height > 0) {
      const Rect& r = image.sprite.rect;
      const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
      // Texture coordinates are shares of the texture's size: in a 200 by 100 texture, the
      // rectangle (50, 0, 100, 50) becomes (0.25, 0, 0.5, 0.5).
      uv = {r.x / w, r.y / h, r.width / w, r.height / h};
    } else if (!texture && image.material) {
      texture = image.material->mainTexture;
    }
    triangles_.clear();
    AppendImageTriangles(image, frame.local, uv, triangles_);
    Emit(frame, tint, texture, texture ? Paint::Texture : Paint::Colour);
  }

  void DrawText(const Text& label, const Frame& frame) {
    if (label.color.a <= 0 || label.text.empty()) return;
    glyphs_.clear();
    const text::FontFace& face = font_->face(label.style);
    const float size = label.shrinkToFit
                           ? text::FitFontSize(face, label.text, label.fontSize, frame.local.width)
                           : label.fontSize;
    text::LayoutText(face, label.text, size, label.align, frame.local, glyphs_);
    triangles_.clear();
    for (const text::GlyphQuad& q : glyphs_) {
      const Vec2 lo = q.rect.min(), hi = q.rect.max();
      const ImageVertex a{lo, q.uvMin}, b{{hi.x, lo.y}, {q.uvMax.x, q.uvMin.y}}, c{hi, q.uvMax},
          d{{lo.x, hi.y}, {q.uvMin.x, q.uvMax.y}};
      // Each glyph quad is split along the diagonal from lo to hi, giving six vertices, as the
      // list has no indices.
      triangles_.insert(triangles_.end(), {a, b, c, a, c, d});
    }
    // The null texture stands for the font atlas, so labels in a row share one command.
    Emit(frame, label.color, nullptr, Paint::Glyph);
  }

  // Appends `triangles_`, mapped from the frame's local units to framebuffer pixels.
  void Emit(const Frame& frame, const Color& tint, const Texture& texture, Paint paint) {
    // Leaving before Run is called keeps commands without vertices out of the list.
    if (triangles_.empty()) return;
    // Must come before the vertices are appended, since a new command takes the current vertex
    // count as its start. The pointer stays valid through the loop because no command is added
    // there.
    UiDrawCommand* run = Run(texture, paint);
    const uint8_t rgba[4] = {Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    for (const ImageVertex& v : triangles_) {
      const Vec2 pixels = (frame.offset + frame.scale * v.position) * pixelsPerUnit_;
      out_.vertices.push_back(
          {pixels, v.uv, {rgba[0], rgba[1], rgba[2], rgba[3]}, static_cast<float>(paint)});
    }
    run->count += static_cast<uint32_t>(triangles_.size());
  }

  // The run to append to: the last one when its texture fits, else a new one.
  UiDrawCommand* Run(const Texture& texture, Paint paint) {
    const bool samples = paint != Paint::Colour;
    if (!out_.commands.empty() && !splitRun_) {
      UiDrawCommand& last = out_.commands.back();
      // Plain colours ignore the bound texture, so they can join whatever command is last.
      if (!samples) return &last;
      // A run of plain colours so far takes on the first texture that is needed. Plain, texture A,
      // plain, then glyphs make two commands: the first three share A, and the glyphs need the
      // atlas.
      if (!last.sampled) {
        last.texture = texture;
        last.sampled = true;
        return &last;
      }
      if (last.texture == texture) return &last;
    }
    out_.commands.push_back({texture, static_cast<uint32_t>(out_.vertices.size()), 0, samples});
    splitRun_ = false;
    return &out_.commands.back();
  }

  const text::FontAtlas* font_;
  UiDrawList& out_;
  Vec2 pixelsPerUnit_{1, 1};
  bool firstMeshOfCanvas_ = false;
  bool splitRun_ = false;  // a mesh run came since the last widget run
  // Working lists, cleared before each widget fills them, so their storage is reused through the
  // walk.
  std::vector<ImageVertex> triangles_;
  std::vector<text::GlyphQuad> glyphs_;
};

}  // namespace

void BuildUiDrawList(const text::FontAtlas* font, Vec2 framebufferSize, UiDrawList& out) {
  out.Clear();
  Builder builder(font, out);
  std::vector<::Canvas*> canvases = CanvasesTopFirst();
  // The list comes with the top canvas first, but drawing goes from the bottom up so that upper
  // canvases cover lower ones.
  std::reverse(canvases.begin(), canvases.end());
  for (const ::Canvas* canvas : canvases) builder.AddCanvas(*canvas, framebufferSize);
}

}  // namespace engine::ui
