// The ball and its skins in the default scene: colours, the burst into debris at a death, the
// puffs, and putting on the chosen skin.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_core.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "run/ox_ball_skin.h"
#include "support/game_fixture.h"

namespace {

// Skins of data/ball.json by what the tests need of them.
constexpr int kPaletteSkin = 0;   // palette colour, six debris pieces
constexpr int kOnePieceSkin = 1;  // palette colour, one debris piece
constexpr int kCustomSkin = 3;    // its own colour

class BallTest : public GameFixture {
 protected:
  void WearSkin(int skin) {
    stats().SetSkin(skin);
    ball().ChangeSkin();
    StepFrames(1);  // the old skin goes at the end of the frame
  }
  Ox_BallSkin& skin() { return *ball().m_skin; }
  Material& coreMaterial() { return skin().m_objCore->GetComponent<MeshRenderer>()->material(); }
  /// The live debris copies under the skin.
  std::vector<GameObject*> Debris() {
    std::vector<GameObject*> out;
    GameObject* obj = skin().gameObject();
    for (size_t i = 0; i < obj->childCount(); ++i)
      if (obj->child(i)->name().rfind("Debris", 0) == 0 && !obj->child(i)->isDestroyPending())
        out.push_back(obj->child(i));
    return out;
  }
  /// Puff copies in the scene: they stay where they were made, under the ball's parent.
  std::vector<GameObject*> PuffCopies() {
    std::vector<GameObject*> out;
    GameObject* root = engine::Engine::Current()->scene().root();
    for (size_t i = 0; i < root->childCount(); ++i)
      if (root->child(i)->name() == "Puff") out.push_back(root->child(i));
    return out;
  }
  int Puffs() { return static_cast<int>(PuffCopies().size()); }
  /// Balls of one skin catalogue entry under the ball object.
  int Skins() {
    int n = 0;
    GameObject* obj = ball().gameObject();
    for (size_t i = 0; i < obj->childCount(); ++i)
      n += obj->child(i)->GetComponent<Ox_BallSkin>() && !obj->child(i)->isDestroyPending();
    return n;
  }
};

TEST_F(BallTest, BallColourTakesAlphaPointEightWhileTheCoreStaysOpaque) {
  StartGame();
  const Color blue{0.2f, 0.4f, 0.6f, 1};
  ball().SetColor(blue);
  const Color c = ball().GetColor();
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
  EXPECT_FLOAT_EQ(c.b, 0.6f);
  EXPECT_FLOAT_EQ(c.a, 0.8f);
  const Color core = coreMaterial().color();
  EXPECT_FLOAT_EQ(core.b, 0.6f);
  EXPECT_FLOAT_EQ(core.a, 1.0f);
  // The puffs take the ball's colour.
  EXPECT_FLOAT_EQ(ball().m_particles->material().color().a, 0.8f);
  EXPECT_FLOAT_EQ(ball().m_particles->material().color().b, 0.6f);
}

TEST_F(BallTest, CustomColourSkinKeepsItsColoursAndOnlyItsTrailFollows) {
  StartGame();
  WearSkin(kCustomSkin);
  const Color own = coreMaterial().color();
  ball().SetColor({0, 1, 0, 1});
  EXPECT_EQ(coreMaterial().color(), own);
  const Color c = ball().GetColor();
  EXPECT_FLOAT_EQ(c.r, own.r);
  EXPECT_FLOAT_EQ(c.a, 0.8f);
  auto* trail = skin().gameObject()->GetComponentInChildren<TrailRenderer>(true);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->startColor, c);

  ball().Kill();
  auto debris = Debris();
  ASSERT_EQ(debris.size(), 1u);
  for (size_t i = 0; i < debris[0]->childCount(); ++i) {
    const auto* renderer = debris[0]->child(i)->GetComponent<MeshRenderer>();
    EXPECT_NE(renderer->sharedMaterial()->color(), c) << "piece " << i;
  }
}

TEST_F(BallTest, PaletteSkinDebrisTakesTheBallColour) {
  StartGame();
  ball().SetColor({0.9f, 0.1f, 0.1f, 1});
  ball().Kill();
  auto debris = Debris();
  ASSERT_EQ(debris.size(), 1u);
  ASSERT_GT(debris[0]->childCount(), 1u);
  for (size_t i = 0; i < debris[0]->childCount(); ++i)
    EXPECT_EQ(debris[0]->child(i)->GetComponent<MeshRenderer>()->material().color(),
              ball().GetColor())
        << "piece " << i;
}

TEST_F(BallTest, PuffsComeOutJustUnderTheVisibleBall) {
  StartGame();
  StepSeconds(0.3f);
  const size_t before = PuffCopies().size();
  ball().onJump();  // a landing
  ball().Kill();    // a death
  const std::vector<GameObject*> puffs = PuffCopies();
  ASSERT_EQ(puffs.size(), before + 3);
  const Vec3 core = skin().m_objCore->transform()->position();
  for (size_t i = before; i < puffs.size(); ++i) {
    const Vec3 at = puffs[i]->transform()->position();
    EXPECT_NEAR(at.x, core.x, 1e-4f);
    EXPECT_NEAR(at.z, core.z, 1e-4f) << "off the axis, with the ball";
    EXPECT_NEAR(at.y, core.y - 0.1f, 1e-4f);
  }
}

TEST_F(BallTest, KillTwicePlaysFourPuffsAndBurstsOnceUntilReset) {
  StartGame();
  const int puffs = Puffs();
  ball().Kill();
  ball().Kill();
  EXPECT_EQ(Puffs() - puffs, 4);
  EXPECT_EQ(Debris().size(), 1u);
  EXPECT_FALSE(skin().m_objCore->activeSelf());
  EXPECT_TRUE(ball().IsKilled());

  ball().Reset();
  StepFrames(1);
  EXPECT_TRUE(skin().m_objCore->activeSelf());
  EXPECT_TRUE(Debris().empty());
  EXPECT_FALSE(ball().IsKilled());
}

struct SpinCase {
  int skin;
  float spinLimit;  // rad/s on the two random axes
};

TEST_F(BallTest, OnePieceDebrisSpinsFastManyPiecesDrift) {
  for (const SpinCase c : {SpinCase{kOnePieceSkin, 88}, SpinCase{kPaletteSkin, 4.6f}}) {
    StartGame();
    WearSkin(c.skin);
    ball().Kill();
    auto debris = Debris();
    ASSERT_EQ(debris.size(), 1u);
    float fastest = 0;
    for (size_t i = 0; i < debris[0]->childCount(); ++i) {
      const auto* body = debris[0]->child(i)->GetComponent<Rigidbody>();
      const Vec3 v = body->velocity(), w = body->angularVelocity();
      EXPECT_GE(v.y, 0.2f - 1e-5f);
      EXPECT_LE(v.y, 0.6f + 1e-5f);
      EXPECT_LE(std::abs(v.x), 0.6f + 1e-5f);
      EXPECT_FLOAT_EQ(v.z, -1);
      EXPECT_LE(std::abs(w.x), c.spinLimit + 1e-4f);
      EXPECT_LE(std::abs(w.y), c.spinLimit + 1e-4f);
      EXPECT_FLOAT_EQ(w.z, -1);
      fastest = std::max({fastest, std::abs(w.x), std::abs(w.y)});
    }
    if (c.skin == kOnePieceSkin) {
      EXPECT_EQ(debris[0]->childCount(), 1u);
      EXPECT_GT(fastest, 4.6f) << "a lone piece should tumble fast";
    }
  }
}

// A stored skin number is outside input: one past the catalogue reads as skin 0, so the ball,
// the shop and every event agree on the skin worn.
TEST_F(BallTest, ChangeSkinReplacesTheSkinAndAStoredNumberPastTheCatalogueWearsSkinZero) {
  StartGame();
  WearSkin(2);
  EXPECT_EQ(Skins(), 1);
  const Ox_BallSkin* worn = &skin();
  WearSkin(999);
  EXPECT_EQ(stats().skin(), 0);
  EXPECT_NE(&skin(), worn);
  EXPECT_EQ(Skins(), 1);
}

}  // namespace
