// A crash and a finish are moments: the window is up and traced on the crash frame as before,
// but drawn only once the crash has played: the wall that was hit flashes and returns to the
// shared wall look, the picture holds still a moment, the ball bursts and the camera shakes and
// comes back to its place; then the card's backdrop fades in and its panel pops;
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

TEST_F(RunMomentsTest, ACrashPlaysInViewThenTheCardArrives) {
  StartGame();
  BuildOpenRoad(12);
  WallUp(3);
  GameObject* eye = game().m_moments->m_eye.get();
  const Vec3 home = eye->transform()->localPosition();
  StepSeconds(0.3f);
  Press();
  ASSERT_TRUE(StepUntil([&] { return mover().isKilled(); }, 3));
  const Ox_GameOver& over = *Ox_UIProc::Instance()->m_wndGameOver;
  EXPECT_TRUE(over.IsVisible()) << "up and traced on the crash frame, as before";
  const auto* arrival = over.gameObject()->GetComponent<WindowArrival>();
  ASSERT_NE(arrival, nullptr);
  const auto cardDrawn = [&] {
    return arrival->m_backdrop->color.a > 0 || arrival->m_panel->transform()->localScale().x > 0;
  };
  EXPECT_FALSE(cardDrawn()) << "the crash frame shows the impact";
  EXPECT_TRUE(Sprays("Burst").empty()) << "the hit-stop holds the burst back";
  const Vec3 rig = game().m_camera->transform()->position();
  StepFrames(1);
  EXPECT_EQ(eye->transform()->localPosition(), home) << "and the shake";
  EXPECT_EQ(game().m_camera->transform()->position(), rig) << "and the camera's follow";
  std::vector<const HitFlash*> flashes;
  for (const Ref<Ox_FigurePart>& part : Figure(3)->parts())
    if (const auto* flash = part->gameObject()->GetComponent<HitFlash>(); flash && flash->enabled())
      flashes.push_back(flash);
  EXPECT_EQ(flashes.size(), 1u) << "the wall that was hit flashes, alone";
  StepSeconds(0.1f);
  ASSERT_EQ(Sprays("Burst").size(), 1u) << "the ball bursts after the hit-stop";
  EXPECT_EQ(Sprays("Burst")[0]->settings.startColor, ball().GetColor()) << "in the ball's colour";
  EXPECT_NE(eye->transform()->localPosition(), home) << "the camera shakes";
  StepSeconds(0.15f);
  EXPECT_FALSE(cardDrawn()) << "the card still waits, 0.25 s after the crash";
  StepSeconds(0.15f);
  EXPECT_TRUE(cardDrawn()) << "and arrives after about 0.35 s";
  StepSeconds(0.5f);
  EXPECT_EQ(eye->transform()->localPosition(), home) << "the camera is back in its place";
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
