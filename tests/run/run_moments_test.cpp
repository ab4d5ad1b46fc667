// A crash and a finish are moments: the window is up and traced on the crash frame as before,
// while its backdrop fades in and its panel pops; the camera shakes and comes back to its
// place, the wall that was hit flashes and returns to the shared wall look, the ball bursts;
// the finish throws confetti in the palette's colours.
#include "run/run_moments.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_core.h"
#include "road/catalogues.h"
#include "road/hit_flash.h"
#include "road/ox_figure_part.h"
#include "screens/ox_end_windows.h"
#include "screens/window_arrival.h"
#include "support/game_fixture.h"

namespace {

using RunMomentsTest = GameFixture;

// The sprays of this name in the scene: copies keep their template's name.
std::vector<const ParticleSystem*> Sprays(const std::string& name) {
  std::vector<const ParticleSystem*> out;
  const GameObject* root = engine::Engine::Current()->scene().root();
  for (size_t i = 0; i < root->childCount(); ++i) {
    const GameObject* obj = root->child(i);
    if (obj->name() == name && !obj->isDestroyPending())
      if (const auto* ps = obj->GetComponent<ParticleSystem>()) out.push_back(ps);
  }
  return out;
}

TEST_F(RunMomentsTest, ACrashShakesFlashesAndBurstsWhileTheWindowArrives) {
  StartGame();
  BuildOpenRoad(12);
  WallUp(3);
  GameObject* eye = game().m_moments->m_eye.get();
  const Vec3 home = eye->transform()->localPosition();
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return mover().isKilled(); }, 3));
  const Ox_GameOver& over = *game().m_ui->m_wndGameOver;
  EXPECT_TRUE(over.IsVisible()) << "up on the crash frame, as before";
  const auto* arrival = over.gameObject()->GetComponent<WindowArrival>();
  ASSERT_NE(arrival, nullptr);
  EXPECT_LT(arrival->m_backdrop->color.a, 0.1f) << "the dim starts clear";
  EXPECT_LT(arrival->m_panel->transform()->localScale().x, 0.7f) << "the panel starts small";

  std::vector<const HitFlash*> flashes;
  for (const Ref<Ox_FigurePart>& part : Figure(3)->parts())
    if (const auto* flash = part->gameObject()->GetComponent<HitFlash>(); flash && flash->enabled())
      flashes.push_back(flash);
  EXPECT_EQ(flashes.size(), 1u) << "the wall that was hit flashes, alone";
  ASSERT_EQ(Sprays("Burst").size(), 1u);
  EXPECT_EQ(Sprays("Burst")[0]->settings.startColor, ball().GetColor()) << "in the ball's colour";

  StepFrames(3);
  EXPECT_NE(eye->transform()->localPosition(), home) << "the camera shakes";
  StepSeconds(0.5f);
  EXPECT_EQ(eye->transform()->localPosition(), home) << "and is back in its place";
  EXPECT_NEAR(arrival->m_panel->transform()->localScale().x, 1.0f, 1e-6f);
  EXPECT_GT(arrival->m_backdrop->color.a, 0.5f) << "the dim is full";
  // Every part of figure 3 is a wall: the one that flashed shares their look again.
  const MaterialRef& wallLook =
      Figure(3)->parts().front()->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
  for (const Ref<Ox_FigurePart>& part : Figure(3)->parts()) {
    const auto* renderer = part->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->hasOwnMaterial());
    EXPECT_EQ(renderer->sharedMaterial(), wallLook);
  }
  for (const HitFlash* flash : flashes) EXPECT_FALSE(flash->enabled());
}

TEST_F(RunMomentsTest, TheFinishThrowsConfettiInThePalettesColours) {
  StartGame(3);
  BuildOpenRoad(14);
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 4));
  const Ox_Skin& skin = Ox_SkinMan::Instance()->GetSkin(3);
  std::vector<Color> colours;
  for (const ParticleSystem* ps : Sprays("Confetti")) colours.push_back(ps->settings.startColor);
  EXPECT_EQ(colours, (std::vector<Color>{skin.colObj1, skin.colObj2, skin.colBall}));
  StepSeconds(3);
  EXPECT_TRUE(Sprays("Confetti").empty()) << "the pieces are gone once fallen";
}

TEST(WindowArrivalCurve, PopsPastFullSizeAndSettles) {
  EXPECT_EQ(WindowArrival::PopCurve(0), 0);
  EXPECT_EQ(WindowArrival::PopCurve(1), 1);
  EXPECT_EQ(WindowArrival::PopCurve(2), 1);
  EXPECT_GT(WindowArrival::PopCurve(0.8f), 1.02f) << "past full size near the end";
}

}  // namespace
