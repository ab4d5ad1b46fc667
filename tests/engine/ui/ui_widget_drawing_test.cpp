// Widgets as vertices without a GPU: the part of an image a fill shows, and the frame's draw
// list (order, what is left out, runs per texture, canvas units to pixels).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/headless_device.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/ui_image_geometry.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

using engine::ui::ImageVertex;

// What a triangle list covers: the summed area of its triangles and the box around all its
// vertices. A fill test needs both, since a quarter shown on the wrong side has the right area and
// only the box gives it away.
struct Coverage {
  float area = 0;
  // The box starts inside out, so the first vertex replaces both corners; with no vertices it
  // stays that way and the area stays 0.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};

// Reads the vertices three at a time as separate triangles. Overlapping triangles count twice, so
// a fill that draws a part double fails on its area even if its box is right.
Coverage Cover(const std::vector<ImageVertex>& triangles) {
  Coverage c;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i].position, b = triangles[i + 1].position,
               d = triangles[i + 2].position;
    // Half the cross product of two edges is the area; the absolute value makes the winding
    // irrelevant, so triangles of opposite winding cannot cancel out.
    c.area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  for (const ImageVertex& v : triangles) {
    c.lo = glm::min(c.lo, v.position);
    c.hi = glm::max(c.hi, v.position);
  }
  return c;
}

// Each case builds an image, turns it into triangles and compares their area and box with values
// worked out by hand.
TEST(UiImageGeometry, FillsShowTheirShareFromTheOriginSide) {
  // A 100 x 50 rectangle: radial angles are those of the square it is stretched from.
  const Rect rect{0, 0, 100, 50};
  using M = Image::FillMethod;
  // Radial origins are 0 bottom, 1 right, 2 top and 3 left. Amount 0.14 from the right is 50.4
  // degrees, 5.4 past the corner: 625 up to the corner, plus a triangle 25 high whose base on the
  // top edge is 50 - 50 * tan(39.6°) = 8.64, or 107.96, makes 732.96. The Simple case has an
  // amount of 0.3 and still covers the full 5000.
  struct Case {
    Image::Type type;
    M method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 lo, hi;
  } cases[] = {
      {Image::Type::Simple, M::Horizontal, 0, true, 0.3f, 5000, {0, 0}, {100, 50}},
      {Image::Type::Filled, M::Horizontal, 0, true, 0.25f, 1250, {0, 0}, {25, 50}},
      {Image::Type::Filled, M::Horizontal, 1, true, 0.25f, 1250, {75, 0}, {100, 50}},
      {Image::Type::Filled, M::Radial360, 0, true, 0.25f, 1250, {0, 0}, {50, 25}},  // lower left
      {Image::Type::Filled, M::Radial360, 0, false, 0.25f, 1250, {50, 0}, {100, 25}},
      {Image::Type::Filled, M::Radial360, 2, false, 0.5f, 2500, {0, 0}, {50, 50}},   // left half
      {Image::Type::Filled, M::Radial360, 3, true, 0.25f, 1250, {0, 25}, {50, 50}},  // upper left
      {Image::Type::Filled, M::Radial360, 1, false, 0.125f, 625, {50, 25}, {100, 50}},
      // 36 degrees from straight down: the rim point is tan(36°) of a half width to the right.
      {Image::Type::Filled, M::Radial360, 0, false, 0.1f, 454.1f, {50, 0}, {86.33f, 25}},
      // Just past the upper right corner: the corner is on the rim.
      {Image::Type::Filled, M::Radial360, 1, false, 0.14f, 732.96f, {50, 25}, {100, 50}},
      {Image::Type::Filled, M::Radial360, 1, true, 1.0f, 5000, {0, 0}, {100, 50}},
  };
  for (const Case& c : cases) {
    Image image;
    image.type = c.type;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    // The call below appends, so each case needs a list of its own.
    std::vector<ImageVertex> triangles;
    engine::ui::AppendImageTriangles(image, rect, {0, 0, 1, 1}, triangles);
    const Coverage got = Cover(triangles);
    const std::string what = "origin " + std::to_string(c.origin) + " amount " +
                             std::to_string(c.amount) + (c.clockwise ? " cw" : " ccw");
    EXPECT_NEAR(got.area, c.area, 0.5f) << what;
    EXPECT_NEAR(got.lo.x, c.lo.x, 0.01f) << what;
    EXPECT_NEAR(got.lo.y, c.lo.y, 0.01f) << what;
    EXPECT_NEAR(got.hi.x, c.hi.x, 0.01f) << what;
    EXPECT_NEAR(got.hi.y, c.hi.y, 0.01f) << what;
    // The rectangle starts at 0, 0 and the uv range is the whole texture, so uv is position over
    // size: a fill cuts the picture off and does not squeeze it into the smaller shape.
    for (const ImageVertex& v : triangles)
      EXPECT_EQ(v.uv, v.position / Vec2(100, 50)) << what << ": the texture stays put";
  }

  Image empty;
  empty.type = Image::Type::Filled;
  // Shared by both methods, so one check at the end shows that neither added a vertex, not even a
  // triangle without area.
  std::vector<ImageVertex> none;
  for (M method : {M::Horizontal, M::Radial360}) {
    empty.fillMethod = method;
    empty.SetFillAmount(0);
    engine::ui::AppendImageTriangles(empty, rect, {0, 0, 1, 1}, none);
  }
  EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------------------------------------
// Draw list
// ---------------------------------------------------------------------------------------------

class UiDrawListTest : public ::testing::Test {
 protected:
  // A 200 x 100 widget centred in its parent, under `parent`.
  GameObject* Widget(GameObject* parent, const Color& color, Sprite sprite = {}) {
    GameObject* obj = CreateObject("widget", parent);
    obj->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    auto* image = obj->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return obj;
  }
  GameObject* NewCanvas(int sortingOrder) {
    GameObject* obj = CreateObject("canvas");
    obj->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return obj;
  }
  // Rebuilds the fixture's one list and returns a reference to it, so a later call changes what an
  // earlier result shows. The size is that of the device below.
  const engine::ui::UiDrawList& Build(const engine::text::FontAtlas* font = nullptr) {
    engine::ui::BuildUiDrawList(font, {540, 960}, list);
    return list;
  }
  // The red channel of each quad's first vertex, in drawing order.
  std::vector<int> Reds() const {
    std::vector<int> reds;
    // A plain image, like a glyph, is two triangles, so every sixth vertex opens a new quad.
    for (size_t i = 0; i < list.vertices.size(); i += 6) reds.push_back(list.vertices[i].rgba[0]);
    return reds;
  }

  // Members are built in this order and destroyed in reverse: the device is registered before the
  // engine starts and stays so until the engine is gone.
  engine::HeadlessDevice device;  // 540 x 960: half the reference resolution
  ScopedService<Device> deviceScope{device};
  engine::Engine eng;
  engine::ui::UiDrawList list;
};

// An opaque colour whose red byte comes back as the same integer, which lets Reds() name the
// widgets.
Color Red(int value) {
  return {static_cast<float>(value) / 255.0f, 0, 0, 1};
}

// The canvas that sorts on top is created first, so creation order alone would give the wrong
// result. Within a canvas the walk is depth first: 20 and 30, children of 10, come before its
// sibling 40.
TEST_F(UiDrawListTest, DrawsCanvasesBottomUpAndParentsBeforeChildren) {
  GameObject* top = NewCanvas(1);
  GameObject* bottom = NewCanvas(0);
  Widget(top, Red(50));
  GameObject* parent = Widget(bottom, Red(10));
  Widget(parent, Red(20));
  Widget(parent, Red(30));
  Widget(parent, Red(99))->SetActive(false);
  // Were it drawn, it would show up in Reds() as 255.
  Widget(parent, {1, 0, 0, 0});  // fully transparent
  Widget(bottom, Red(98))->GetComponent<Image>()->SetEnabled(false);
  Widget(bottom, Red(40));

  Build();
  EXPECT_EQ(Reds(), (std::vector<int>{10, 20, 30, 40, 50}));
  // Canvas 1080 x 1920 on 540 x 960 pixels: the centred 200 x 100 widget is 100 x 50 pixels.
  Vec2 lo = list.vertices[0].position, hi = lo;
  for (int i = 0; i < 6; ++i) {
    lo = glm::min(lo, list.vertices[i].position);
    hi = glm::max(hi, list.vertices[i].position);
  }
  // The screen's centre is 270, 480; half of 100 x 50 to each side gives 220 to 320 and 455 to
  // 505.
  EXPECT_EQ(lo, Vec2(220, 455));
  EXPECT_EQ(hi, Vec2(320, 505));

  parent->transform()->SetLocalScale({2, 2, 1});  // about the pivot, children with it
  Build();
  // Vertex 6 opens the second quad, the child with red 20. It shares its parent's centre and
  // doubles to 200 x 100 pixels, so its upper right corner is 270 + 100, 480 + 50.
  hi = glm::max(list.vertices[6].position, list.vertices[8].position);
  EXPECT_EQ(hi, Vec2(370, 530));
}

TEST_F(UiDrawListTest, RunsSplitOnlyWhereTheTextureChanges) {
  // Each call makes texture data of its own, so a and b count as different textures.
  auto texture = [](int width) {
    auto data = std::make_shared<TextureData>();
    data->width = width;
    data->height = 16;
    data->rgba.assign(width * 16 * 4, 255);
    return Texture(data);
  };
  const Texture a = texture(32), b = texture(8);
  // A hand-made font with one glyph and no pixels is enough for a draw list, so no font file is
  // needed.
  engine::text::FontAtlas font;
  font.normal.lineHeight = 20;
  font.normal.ascent = 15;
  font.normal.AddGlyph(U'?', {{0, 0}, {8, 10}, {0, 0}, {1, 1}, 10});

  // The order of the widgets is the test: white, a, a, white, then the label, then b, white. The
  // first white has no texture before it and still joins the run of the sprite that follows.
  GameObject* canvas = NewCanvas(0);
  Widget(canvas, Color::White());
  Widget(canvas, Color::White(), Sprite::Create(a, {16, 0, 16, 16}));
  Widget(canvas, Color::White(), Sprite::Create(a, {0, 0, 16, 16}));
  Widget(canvas, Color::White());
  CreateObject("label", canvas)->AddComponent<Text>()->text = "??";
  Widget(canvas, Color::White(), Sprite::Create(b, {0, 0, 8, 16}));
  Widget(canvas, Color::White());

  Build(&font);
  // Asserted, since the lines below index all three runs. Four quads make 24 vertices, two glyphs
  // 12, and the last two quads 12 again, 48 in all.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].texture, a) << "plain colours join the sprite's run";
  EXPECT_EQ(list.commands[0].count, 24u);
  EXPECT_EQ(list.commands[1].texture, nullptr) << "labels: the font atlas";
  EXPECT_EQ(list.commands[1].count, 12u);
  EXPECT_EQ(list.commands[2].texture, b);
  // The last run ends exactly at the end of the list, so no vertex is left without a run.
  EXPECT_EQ(list.commands[2].first + list.commands[2].count, list.vertices.size());
  // Vertex 6 opens the second quad, whose sprite starts at x = 16 of a 32 wide texture: 16 / 32 =
  // 0.5.
  EXPECT_EQ(list.vertices[6].uv.x, 0.5f) << "the sprite's rectangle of its texture";

  // The list is replaced and not added to: 48 less the label's 12 leaves the six widgets' 36.
  Build(nullptr);
  EXPECT_EQ(list.vertices.size(), 36u) << "without a font only the labels are left out";
}

}  // namespace
