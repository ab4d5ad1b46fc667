// Background pictures and BackgroundRandom: painting is deterministic and stays off the game's
// generator, broken content is refused with its place, the first BackgroundRandom is the one
// reached, and Next in the game scene draws a new picture from the set.
#include <gtest/gtest.h>

#include <set>

#include "platform/content_files.h"
#include "platform/json.h"
#include "platform/random.h"
#include "services/background_pictures.h"
#include "services/background_random.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"

namespace {

// The picture gets one group of 20 discs and leaves their colours at the type's default. That
// default must hold at least one colour, because the refusal test expects this picture to pass
// unedited and to be refused once the colours are cleared.
BackgroundPicture Bokeh(uint32_t seed) {
  BackgroundPicture p;
  p.name = "test";
  p.seed = seed;
  p.base = 0.5f;
  p.vignette = 0.4f;
  p.discs.push_back({.count = 20, .minRadius = 0.05f, .maxRadius = 0.15f});
  return p;
}

// Pixels are stored row by row with four bytes each, red first: in a 32 wide texture, (16, 32)
// starts at byte (32 * 32 + 16) * 4 = 4160. Coordinates are not checked, so callers must stay
// inside the picture.
uint8_t Red(const TextureData& t, int x, int y) {
  return t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
}

// Stepping by four from byte 0 visits just the red bytes; an empty texture gives 0.
int BrightestRed(const TextureData& t) {
  int most = 0;
  for (size_t i = 0; i < t.rgba.size(); i += 4) most = std::max<int>(most, t.rgba[i]);
  return most;
}

TEST(BackgroundPicturesTest, PaintingIsDeterministicOpaqueAndLeavesTheGameGeneratorAlone) {
  engine::Engine engine(engine::EngineConfig{.seed = 3});
  const int32_t before = Random::GetSeed();
  const TextureData a = PaintBackground(Bokeh(5), 32, 64);
  EXPECT_EQ(Random::GetSeed(), before);
  ASSERT_EQ(a.rgba.size(), 32u * 64u * 4u);
  EXPECT_EQ(a.rgba, PaintBackground(Bokeh(5), 32, 64).rgba);
  EXPECT_NE(a.rgba, PaintBackground(Bokeh(6), 32, 64).rgba);
  // Alpha is the fourth byte of a pixel. ASSERT ends the test at the first bad one instead of
  // reporting up to 2048.
  for (size_t i = 3; i < a.rgba.size(); i += 4) ASSERT_EQ(a.rgba[i], 255);
  EXPECT_EQ(a.name, "background/test");
}

TEST(BackgroundPicturesTest, DiscsLightTheGroundAndTheCornersAreDarker) {
  BackgroundPicture ground = Bokeh(5);
  ground.discs.clear();
  const TextureData plain = PaintBackground(ground, 32, 64);
  // A base of 0.5 is 127.5 on the byte scale, so a tolerance of 1 accepts rounding either way. The
  // sample is the centre, where the vignette must not show.
  EXPECT_NEAR(Red(plain, 16, 32), 128, 1);
  EXPECT_LT(Red(plain, 0, 0), Red(plain, 16, 32));
  const TextureData lit = PaintBackground(Bokeh(5), 32, 64);
  // Brightest pixels are compared because disc positions follow from the seed, so no fixed pixel
  // is sure to be lit.
  EXPECT_GT(BrightestRed(lit), BrightestRed(plain) + 20);
}

TEST(BackgroundPicturesTest, BrokenContentIsRefusedWithItsPlace) {
  struct Case {
    const char* what;
    void (*edit)(BackgroundContent&);
    // Searched for as a substring of the message, so the rest of the wording may change freely.
    const char* place;
  };
  const Case cases[] = {
      {"no picture", [](BackgroundContent& c) { c.pictures.clear(); }, "no picture"},
      {"zero size", [](BackgroundContent& c) { c.width = 0; }, "width"},
      {"no name", [](BackgroundContent& c) { c.pictures[1].name.clear(); }, "/pictures/1"},
      {"base > 1", [](BackgroundContent& c) { c.pictures[0].base = 1.5f; }, "/pictures/0"},
      {"radii swapped", [](BackgroundContent& c) { c.pictures[1].discs[0].maxRadius = 0.01f; },
       "/pictures/1/discs/0"},
      {"no colour", [](BackgroundContent& c) { c.pictures[0].discs[0].colors.clear(); },
       "/pictures/0/discs/0"},
  };
  for (const Case& c : cases) {
    BackgroundContent content;
    content.pictures = {Bokeh(1), Bokeh(2)};
    // The unedited content must pass first; otherwise the refusal below could come from something
    // other than the edit.
    EXPECT_EQ(CheckBackgrounds(content), "");
    c.edit(content);
    EXPECT_NE(CheckBackgrounds(content).find(c.place), std::string::npos)
        << c.what << ": " << CheckBackgrounds(content);
  }
}

TEST(BackgroundPicturesTest, TheShippedPicturesAreUsable) {
  Result<Json> json = LoadContent(content::kBackgrounds);
  ASSERT_TRUE(json) << json.error;
  Result<BackgroundContent> content = FromJson<BackgroundContent>(*json, "backgrounds.json");
  ASSERT_TRUE(content) << content.error;
  EXPECT_EQ(CheckBackgrounds(*content), "");
  // With a single picture, Next could not show a different one.
  EXPECT_GE(content->pictures.size(), 2u);
}

class BackgroundRandomTest : public EngineFixture {
 protected:
  BackgroundRandom* Create(int pictures) {
    GameObject* obj = CreateObject("Background");
    auto* random = obj->AddComponent<BackgroundRandom>();
    // The renderer is linked by hand, since no scene content does it here; Shown reads the picture
    // through this link.
    random->sr = obj->AddComponent<SpriteRenderer>();
    for (int i = 0; i < pictures; ++i) {
      // The index serves as the texture's name and is what tells the pictures apart. The pixel
      // list stays empty because these tests compare names alone.
      auto texture = std::make_shared<const TextureData>(TextureData{std::to_string(i), 1, 1, {}});
      random->sprite.push_back(Sprite::Create(texture, Rect{0, 0, 1, 1}));
    }
    return random;
  }
  static std::string Shown(const BackgroundRandom& r) { return r.sr->sprite.texture->name; }
};

TEST_F(BackgroundRandomTest, TheFirstOneStaysTheInstance) {
  BackgroundRandom* first = Create(1);
  Create(1);
  EXPECT_EQ(BackgroundRandom::Instance(), first);
}

TEST_F(BackgroundRandomTest, DrawsEveryPictureOfTheSetAndNothingElse) {
  struct Case {
    int pictures;
    size_t distinct;
  };
  for (const Case& c : {Case{1, 1}, Case{3, 3}}) {
    BackgroundRandom* random = Create(c.pictures);
    std::set<std::string> shown;
    // Draws may repeat, so the set counts distinct names. If three pictures are equally likely,
    // the chance that 60 draws miss one is about 1 in 10 billion.
    for (int i = 0; i < 60; ++i) {
      random->bgChange();
      shown.insert(Shown(*random));
    }
    EXPECT_EQ(shown.size(), c.distinct) << c.pictures << " pictures";
  }
}

class BackgroundSceneTest : public GameFixture {};

TEST_F(BackgroundSceneTest, NextDrawsANewPictureUnderTheNewPalette) {
  StartGame();
  BackgroundRandom* random = BackgroundRandom::Instance();
  ASSERT_TRUE(random && random->sr);
  const MaterialRef& material = random->sr->sharedMaterial();
  EXPECT_EQ(material->shader(), ShaderKind::Gradient);
  EXPECT_NE(material->GetColor("_Color0"), Color::Red()) << "the restart brought the palette";
  // The set starts with the picture already on screen, so a single differing draw in the eight
  // rounds makes its size 2. A round may repeat a picture without failing the test.
  std::set<const TextureData*> shown{random->sr->sprite.texture.get()};
  for (int i = 0; i < 8; ++i) {
    Ox_UIProc::Instance()->onClickNext();
    StepFrames(1);
    shown.insert(random->sr->sprite.texture.get());
  }
  EXPECT_GT(shown.size(), 1u);
}

}  // namespace
