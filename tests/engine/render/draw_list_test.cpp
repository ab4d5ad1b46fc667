// [Render][DrawList] What a camera's draw list holds for the game scene: few batches on the
// longest road, only active objects, each copy in its material's colour, the palette's
// background gradient, camera-facing particles back to front, and fading ribbons. Meshes under
// a canvas are left to the canvas pass, in widget order.
#include "engine/render/draw_list.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/scene_core.h"
#include "run/ox_ball_skin.h"
#include "support/game_fixture.h"

namespace {

// Builds the draw list of a running game and looks meshes up in it. The helpers share list_, which
// Collect refills: InstanceOf and InstanceCount describe the scene as it was at the last Collect,
// so a test that changes a colour, a flag or a parent must collect again before it looks.
class DrawListTest : public GameFixture {
 protected:
  const GameObject& root() { return *engine::Engine::Current()->scene().root(); }

  engine::CameraView MainView() {
    const std::vector<const Camera*> cameras = engine::ActiveCameras(root());
    EXPECT_EQ(cameras.size(), 1u);
    return engine::MakeCameraView(*cameras.front(), 540.0f / 960.0f);
  }

  const engine::DrawList& Collect(engine::DrawListLimits limits = {}) {
    builder_.Build(root(), MainView(), limits, list_);
    return list_;
  }

  /// The instance drawn for `renderer`, found by its world matrix; null when it is not drawn.
  const engine::MeshInstance* InstanceOf(const MeshRenderer& renderer) {
    // Matrices are compared exactly, so an object drawn away from its own transform, as an
    // interpolated ball is while it moves, would not be found.
    const Mat4& model = renderer.transform()->localToWorld();
    for (const auto* batches : {&list_.opaque, &list_.blended})
      for (const engine::MeshBatch& b : *batches)
        if (b.mesh == renderer.mesh)
          for (const engine::MeshInstance& i : b.instances)
            if (i.model == model) return &i;
    return nullptr;
  }

  int InstanceCount() {
    int n = 0;
    for (const auto* batches : {&list_.opaque, &list_.blended})
      for (const engine::MeshBatch& b : *batches) n += static_cast<int>(b.instances.size());
    return n;
  }

  engine::DrawListBuilder builder_;
  engine::DrawList list_;
};

TEST_F(DrawListTest, LongestRoadDrawsEveryActiveMeshInAFewBatches) {
  StartGame();
  road().m_settings = {RoadSettings{.length = 200}};
  road().m_selectLevel = 0;
  ShapeMan& shapes = *ShapeMan::Instance();
  for (auto& shape : shapes.m_list)
    if (shape->GetComponent<Ox_Figure>()->m_numParts == 10) shapes.m_list = {shape};
  // The restart comes after the settings and the shape list are changed, so the road it lays out
  // is made from them: 200 figures of 10 parts give the 2000 parts named below.
  game().Restart();
  StepFrames(2);

  // Counts what should be drawn straight from the scene, inactive objects included, to check the
  // list against. Gradient materials are skipped because the background goes into the list's own
  // background field, not into a mesh batch.
  int drawable = 0, hidden = 0;
  for (const MeshRenderer* r : root().GetComponentsInChildren<MeshRenderer>(true)) {
    if (r->sharedMaterial()->shader() == ShaderKind::Gradient) continue;
    (r->gameObject()->activeInHierarchy() ? drawable : hidden) += 1;
  }
  const engine::DrawList& list = Collect();
  EXPECT_GT(hidden, 1000) << "most of a 2000-part road waits hidden";
  EXPECT_EQ(InstanceCount() + list.culledMeshes, drawable);
  EXPECT_GT(list.culledMeshes, 0) << "figures far below the screen are culled";
  EXPECT_LE(list.DrawCount(), 20);
  size_t sprites = 0;
  // A sprite is two triangles, six vertices, so 12 vertices count as 2 sprites.
  for (const engine::SpriteBatch& b : list.sprites) sprites += b.vertices.size() / 6;
  EXPECT_EQ(list.solidAreas.size(), size_t(InstanceCount()) + sprites)
      << "one screen area for each mesh and sprite drawn";
}

// Switches off first the object and then just its renderer. The object is made active again in
// between, so the last check depends on the renderer's own flag alone.
TEST_F(DrawListTest, OnlyActiveObjectsAreDrawn) {
  StartGame();
  const MeshRenderer* core = ball().m_skin->m_objCore->GetComponent<MeshRenderer>();
  Collect();
  ASSERT_NE(InstanceOf(*core), nullptr);
  ball().m_skin->m_objCore->SetActive(false);
  Collect();
  EXPECT_EQ(InstanceOf(*core), nullptr);
  ball().m_skin->m_objCore->SetActive(true);
  ball().m_skin->m_objCore->GetComponent<MeshRenderer>()->SetEnabled(false);
  Collect();
  EXPECT_EQ(InstanceOf(*core), nullptr) << "a disabled renderer draws nothing";
}

TEST_F(DrawListTest, MeshesUnderACanvasAreLeftToTheCanvasPassInWidgetOrder) {
  StartGame();
  GameObject* core = ball().m_skin->m_objCore.get();
  const MeshRenderer& renderer = *core->GetComponent<MeshRenderer>();
  Collect();
  ASSERT_NE(InstanceOf(renderer), nullptr);

  // A 200 x 100 button right of the centre of the top canvas, then a widget drawn over it. The
  // core keeps its place in the camera's view.
  GameObject* canvas = CreateObject("canvas");
  // The high sorting order puts this canvas over the game's own, so its mesh run comes last in the
  // list and back() finds it below.
  canvas->AddComponent<Canvas>()->sortingOrder = 1000;
  GameObject* button = CreateObject("button", canvas);
  auto* rect = button->AddComponent<RectTransform>();
  rect->sizeDelta = {200, 100};
  rect->anchoredPosition = {100, 0};
  button->AddComponent<Image>()->color = Color::White();
  GameObject* preview = CreateObject("preview", button);
  const Vec3 world = core->transform()->position();
  core->SetParent(preview, true);
  GameObject* cover = CreateObject("cover", canvas);
  cover->AddComponent<RectTransform>()->sizeDelta = {10, 10};
  cover->AddComponent<Image>()->color = Color::White();
  Collect();
  EXPECT_EQ(InstanceOf(renderer), nullptr) << "the 3D camera does not draw it";

  engine::ui::UiDrawList ui;
  engine::ui::BuildUiDrawList(nullptr, {540, 960}, ui);
  ASSERT_FALSE(ui.meshRuns.empty());
  const engine::ui::UiMeshRun& run = ui.meshRuns.back();
  EXPECT_TRUE(run.clearDepth) << "the only run of its canvas";
  // If the cover is the last of 9 commands, its index is 8; the run goes before it, and 8 + 1 is
  // the size.
  EXPECT_EQ(run.beforeCommand + 1, ui.commands.size()) << "after the button, before the cover";
  ASSERT_EQ(run.batches.size(), 1u);
  EXPECT_EQ(run.batches[0].mesh, renderer.mesh);
  ASSERT_EQ(run.batches[0].instances.size(), 1u);
  // Canvas 1080 x 1920 on 540 x 960 pixels: the button's centre (640, 960) is at (320, 480),
  // and a canvas unit is half a pixel.
  const Vec3 at(run.batches[0].instances[0].model[3]);
  EXPECT_NEAR(at.x, 320 + world.x / 2, 1e-3f);
  EXPECT_NEAR(at.y, 480 + world.y / 2, 1e-3f);
  EXPECT_NEAR(at.z, world.z / 2, 1e-3f);
}

TEST_F(DrawListTest, CopiesShowTheirOwnOrSharedMaterialsColour) {
  StartGame();
  BuildOpenRoad(6);
  WallUp(1);
  const auto renderer = [](const Ref<Ox_FigurePart>& part) {
    return part->gameObject()->GetComponent<MeshRenderer>();
  };
  const auto& walls = Figure(1)->parts();
  const auto& bricks = Figure(2)->parts();
  const auto& otherFigure = Figure(3)->parts();

  // The wall material is shared: a change shows on every wall at once.
  const Color shared{0.1f, 0.2f, 0.3f, 1};
  // sharedMaterial() changes the material itself, while material() further down changes a copy
  // made for the figure; the test rests on this difference.
  renderer(walls[0])->sharedMaterial()->SetColor(shared);
  Collect();
  for (const Ref<Ox_FigurePart>& part : walls) {
    const engine::MeshInstance* drawn = InstanceOf(*renderer(part));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->color, shared);
  }
  // A figure's parts share the copy its first part made; other figures keep theirs.
  const Color before = InstanceOf(*renderer(otherFigure[0]))->color;
  const Color own{0.9f, 0.8f, 0.7f, 1};
  renderer(bricks[0])->material().SetColor(own);
  Collect();
  for (const Ref<Ox_FigurePart>& part : bricks) EXPECT_EQ(InstanceOf(*renderer(part))->color, own);
  EXPECT_EQ(InstanceOf(*renderer(otherFigure[0]))->color, before);
  // A translucent colour moves the copies to the blended batches.
  renderer(bricks[0])->material().SetColor(Color{1, 1, 1, 0.5f});
  Collect();
  // No other mesh in the scene is translucent, so the one blended batch holds exactly the
  // recoloured parts.
  ASSERT_EQ(list_.blended.size(), 1u);
  EXPECT_EQ(list_.blended.front().instances.size(), bricks.size());
}

TEST_F(DrawListTest, BackgroundIsThePalettesGradient) {
  StartGame();
  const Ox_Skin& palette = Ox_SkinMan::Instance()->GetSkin(stats().level());
  const engine::DrawList& list = Collect();
  ASSERT_TRUE(list.background.has_value());
  EXPECT_EQ(list.background->bottom, palette.colBG1);
  EXPECT_EQ(list.background->top, palette.colBG2);
}

TEST_F(DrawListTest, ParticlesFaceTheCameraBackToFrontAndAreCapped) {
  StartGame();
  GameObject* obj = CreateObject("Sparks");
  obj->transform()->SetPosition(ball().transform()->position());
  auto* sparks = obj->AddComponent<ParticleSystem>();
  // One burst and no steady rate, with a lifetime of 2 s: after 10 frames, a sixth of a second,
  // all 30 particles are still alive, and the count below is exact.
  sparks->settings = {
      .burstCount = 30, .rateOverTime = 0, .startLifetime = 2, .startSpeed = 2, .maxParticles = 30};
  sparks->Play();
  StepFrames(10);
  const engine::CameraView view = MainView();
  const engine::DrawList& all = Collect();
  ASSERT_EQ(all.particles.size(), 6u * 30);
  float lastDepth = 1e9f;
  for (size_t q = 0; q < all.particles.size(); q += 6) {
    const Vec3 across = all.particles[q + 1].position - all.particles[q].position;
    const Vec3 up = all.particles[q + 2].position - all.particles[q].position;
    EXPECT_NEAR(glm::dot(across, view.forward), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(up, view.forward), 0, 1e-4f);
    // Both edges are perpendicular to the view direction, so every point of the quad's plane has
    // the same depth and this one gives the particle's.
    const float depth = view.Depth(all.particles[q].position + (across + up) * 0.5f);
    EXPECT_LE(depth, lastDepth + 1e-4f) << "particle " << q / 6;
    lastDepth = depth;
  }
  // Refills the same list, so `all` reads the capped particles from here on. Of 30 particles 10
  // stay, and 30 - 10 = 20 are counted as dropped.
  const engine::DrawList& capped = Collect({.maxParticlesPerSystem = 10});
  EXPECT_EQ(capped.particles.size(), 6u * 10);
  EXPECT_EQ(capped.droppedParticles, 20);
}

TEST_F(DrawListTest, TrailRibbonRunsFromStartColourToClear) {
  StartGame();
  GameObject* obj = CreateObject("Streak");
  auto* trail = obj->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->startColor = {1, 0.5f, 0, 0.8f};
  const Vec3 start = ball().transform()->position();
  // 30 frames take 0.5 s, twice the trail's 0.25 s, so its oldest points have already run out and
  // the ribbon has its full length.
  for (int i = 0; i < 30; ++i) {
    obj->transform()->SetPosition(start + Vec3(0, -0.1f * static_cast<float>(i), 0));
    StepFrames(1);
  }
  const engine::DrawList& list = Collect();
  ASSERT_GE(list.trails.size(), 6u * 8);
  // Newest edge first: the start colour, premultiplied; the oldest edge fades towards clear.
  const Color& newest = list.trails.front().color;
  EXPECT_NEAR(newest.a, 0.8f, 0.05f);
  EXPECT_NEAR(newest.r, 0.8f, 0.05f);
  EXPECT_LT(list.trails.back().color.a, newest.a * 0.5f);
  // Fading out, it keeps its colour rather than going dark.
  for (const engine::QuadVertex& v : list.trails) {
    // Nearly clear vertices are skipped: dividing by so small an alpha would magnify rounding, or
    // divide by zero. Elsewhere the division undoes the premultiplying, so 0.4 / 0.8 gives back
    // the start colour's green of 0.5.
    if (v.color.a < 0.01f) continue;
    EXPECT_NEAR(v.color.r / v.color.a, 1.0f, 0.01f);
    EXPECT_NEAR(v.color.g / v.color.a, 0.5f, 0.01f);
  }
  obj->SetActive(false);
  EXPECT_TRUE(Collect().trails.empty());
}

TEST_F(DrawListTest, ADescendingBallAndItsCameraMoveEvenlyAtSixtyFramesAndFiftySteps) {
  StartGame();
  BuildOpenRoad(60);
  const auto* skin = ball().gameObject()->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // Returns the height at which the ball is drawn, taken from the translation column of its
  // matrix. It finds the ball by mesh and not with InstanceOf, because the interpolated matrix
  // differs from the transform's.
  const auto drawnBall = [&]() -> float {
    Collect();
    for (const engine::MeshBatch& b : list_.opaque)
      if (b.mesh == skin->mesh && b.instances.size() == 1) return b.instances[0].model[3].y;
    ADD_FAILURE() << "the ball is not drawn alone in its batch";
    return 0;
  };
  Press();
  StepFrames(3);
  std::vector<float> ball, body, camera;
  for (int f = 0; f < 30; ++f) {
    StepFrames(1);
    ball.push_back(drawnBall());
    body.push_back(mover().transform()->position().y);
    camera.push_back(MainView().position.y);
  }
  // The velocity is in units per second, so at 60 frames a second an even fall covers a sixtieth
  // of it in each frame.
  const float perFrame = mover().m_velocity / 60;
  int bodyStill = 0;
  for (size_t i = 1; i < ball.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ball[i - 1] - ball[i], perFrame, 1e-3f);
    EXPECT_LT(camera[i], camera[i - 1]) << "the camera stood still";
    // 30 frames are half a second and hold about 25 steps of 0.02 s, so in some frames no step
    // runs and the body stays at exactly the same height.
    bodyStill += body[i] == body[i - 1];
  }
  EXPECT_GT(bodyStill, 0) << "the simulation itself still moves in steps";
  // Teleported between steps, as a restart does, it is drawn where it is.
  game().Restart();
  StepFrames(1);
  EXPECT_NEAR(drawnBall(), skin->transform()->position().y, 1e-4f);
}

TEST(CameraViewTest, SceneIsSeenUnmirrored) {
  engine::Engine engine;
  GameObject* eye = CreateObject("eye");
  auto* camera = eye->AddComponent<Camera>();
  const engine::CameraView view = engine::MakeCameraView(*camera, 1.0f);
  const auto ndc = [&](const Vec3& p) {
    const Vec4 clip = view.viewProjection * Vec4(p, 1);
    return Vec3(clip) / clip.w;
  };
  // The camera looks along +z with +x on the right and +y up, as the scene is laid out.
  EXPECT_NEAR(ndc({0, 0, 5}).x, 0, 1e-5f);
  EXPECT_GT(ndc({1, 0, 5}).x, 0);
  EXPECT_GT(ndc({0, 1, 5}).y, 0);
  EXPECT_LT(ndc({0, 0, 5}).z, ndc({0, 0, 50}).z);
  EXPECT_TRUE(view.SeesSphere({0, 0, 5}, 0.1f));
  EXPECT_FALSE(view.SeesSphere({0, 0, -5}, 0.1f));
  EXPECT_FALSE(view.SeesSphere({0, 0, 500}, 0.1f)) << "past the far plane";
  // 5 behind the eye with a radius of 5.5, it reaches 0.5 in front.
  EXPECT_TRUE(view.SeesSphere({0, 0, -5}, 5.5f)) << "a big sphere reaches in";
}

TEST(CameraViewTest, ScreenBoundsHoldEveryPointOfTheBoxAndNoMore) {
  engine::Engine engine;
  GameObject* eye = CreateObject("eye");
  auto* camera = eye->AddComponent<Camera>();
  const engine::CameraView view = engine::MakeCameraView(*camera, 0.5625f);
  const auto ndc = [&](const Mat4& model, const Vec3& p) {
    const Vec4 clip = view.viewProjection * model * Vec4(p, 1);
    return Vec2(clip) / clip.w;
  };
  // A turned, stretched box off to the side: its surface lands inside, its corners on the edges.
  Mat4 model = glm::translate(Mat4(1.0f), Vec3(0.8f, -0.5f, 6.0f));
  model = glm::rotate(model, 0.7f, glm::normalize(Vec3(1, 2, 0.5f)));
  model = glm::scale(model, Vec3(0.3f, 2.0f, 0.6f));
  const Vec3 lo(-1, -0.5f, 0), hi(1, 0.5f, 0.25f);
  const Rect r = view.ScreenBounds(model, lo, hi);
  const Rect grown{r.x - 1e-5f, r.y - 1e-5f, r.width + 2e-5f, r.height + 2e-5f};  // rounding
  Vec2 low(1e9f), high(-1e9f);
  // Steps of 0.125 are exact in binary, so each loop reaches 1 itself and the 9 x 9 x 9 points
  // include the box's corners. A step such as 0.1 could drift past 1 and miss them.
  for (float u = 0; u <= 1; u += 0.125f)
    for (float v = 0; v <= 1; v += 0.125f)
      for (float w = 0; w <= 1; w += 0.125f) {
        const Vec2 p = ndc(model, glm::mix(lo, hi, Vec3(u, v, w)));
        EXPECT_TRUE(grown.Contains(p)) << p.x << ", " << p.y;
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
  // The extremes of a projected box in front of the camera lie at its corners, so the sampled
  // range is the tightest bound, and a looser rectangle fails here.
  EXPECT_NEAR(r.x, low.x, 1e-5f);
  EXPECT_NEAR(r.y, low.y, 1e-5f);
  EXPECT_NEAR(r.max().x, high.x, 1e-5f);
  EXPECT_NEAR(r.max().y, high.y, 1e-5f);

  // Clipped to the view; reaching behind the camera it could be anywhere on it.
  const Rect edge = view.ScreenBounds(glm::translate(Mat4(1.0f), Vec3(3, 0, 4)), lo, hi);
  EXPECT_FLOAT_EQ(edge.max().x, 1.0f);
  // Here the box runs from z = -1 to 2 around the eye, and the answer is the whole picture, from
  // -1 to 1 both ways.
  EXPECT_EQ(view.ScreenBounds(Mat4(1.0f), Vec3(-1, -1, -1), Vec3(1, 1, 2)), (Rect{-1, -1, 2, 2}));
}

}  // namespace
