// Ox_BGColor: the material it colours, the red-over-black start, the timed fade and its hand-over
// to the next fade, and the hex colour parser.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "services/ox_bg_color.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// A sprite with a shared gradient material gets the component, and the colours are read back from
// the material the sprite holds at that moment. ChangeColor with a positive time leaves the
// painting to later frames, while SetColor and a time of zero or less write at once. The tests
// therefore step the engine only where a frame has to paint. HexToColor needs no engine and is
// tested on its own.
class OxBGColorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* obj = CreateObject("Background");
    sprite = obj->AddComponent<SpriteRenderer>();
    // The material has to be in place before the component is added, since adding it makes the
    // sprite's copy and paints the starting colours.
    sprite->SetSharedMaterial(shared);
    bg = obj->AddComponent<Ox_BGColor>();
  }

  // The material is fetched anew each time because the component swaps it for a copy; the one set
  // up at first stays white.
  Color Bottom() const { return sprite->sharedMaterial()->GetColor("_Color0"); }
  Color Top() const { return sprite->sharedMaterial()->GetColor("_Color1"); }

  MaterialRef shared = std::make_shared<Material>(ShaderKind::Gradient, "gradient");
  SpriteRenderer* sprite = nullptr;
  Ox_BGColor* bg = nullptr;
};

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite = Color::White();

void ExpectNear(const Color& got, const Color& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

TEST_F(OxBGColorTest, StartsRedOverBlackOnItsOwnMaterialCopy) {
  EXPECT_EQ(Bottom(), Color::Red());
  EXPECT_EQ(Top(), Color::Black());
  EXPECT_TRUE(sprite->hasOwnMaterial());
  EXPECT_EQ(shared->GetColor("_Color0"), Color::White()) << "the shared material was recoloured";
  EXPECT_EQ(Ox_BGColor::Instance(), bg);
}

TEST_F(OxBGColorTest, AnImageIsColouredOnlyThroughAMaterialOfItsOwn) {
  auto gradient = std::make_shared<Material>(ShaderKind::Gradient);
  GameObject* withMaterial = CreateObject("Panel");
  withMaterial->AddComponent<Image>()->material = gradient;
  withMaterial->AddComponent<Ox_BGColor>()->SetColor(kBlue, kWhite);
  // Unlike the sprite, the image gets no copy: the colours land in the very material it was
  // handed.
  EXPECT_EQ(gradient->GetColor("_Color0"), kBlue);

  LogCapture log;
  GameObject* plain = CreateObject("Plain");
  plain->AddComponent<Image>();
  plain->AddComponent<Ox_BGColor>()->SetColor(kBlue, kWhite);
  EXPECT_EQ(log.Matching("BACKGROUND").size(), 1u) << "an image without a material is named";
}

TEST_F(OxBGColorTest, FadeMovesOverItsTimeAndHandsItsTargetsToTheNextFade) {
  bg->ChangeColor(kBlue, kWhite, 2);
  EXPECT_EQ(Bottom(), Color::Red()) << "a fade starts with the next frame";
  StepSeconds(1);
  // One second of two gone: about halfway, one frame behind.
  ExpectNear(Bottom(), Lerp(Color::Red(), kBlue, 59.0f / 120), 1e-3f);
  // At 60 frames a second the fade has advanced 59/60 s of its 2 s, so black to white stands at
  // about 0.492.
  ExpectNear(Top(), Lerp(Color::Black(), kWhite, 59.0f / 120), 1e-3f);
  StepSeconds(1.1f);
  // The last painted step may fall short of the target by up to one frame, 1/120 or about 0.008 of
  // the way.
  ExpectNear(Bottom(), kBlue, 0.01f);
  const Color shown = Bottom();
  StepSeconds(0.5f);
  EXPECT_EQ(Bottom(), shown) << "an ended fade paints nothing more";

  bg->ChangeColor(Color::Black(), Color::Black(), 1);
  StepFrames(1);
  // Equality can be exact because the first frame of a fade paints its starting colours, and those
  // are the stored targets, not the colour last shown.
  EXPECT_EQ(Bottom(), kBlue) << "the next fade starts exactly from the last targets";
  EXPECT_EQ(Top(), kWhite);
}

TEST_F(OxBGColorTest, SetColorDuringAFadeIsPaintedOverByItsNextFrame) {
  bg->ChangeColor(kBlue, kWhite, 1);
  StepFrames(10);
  bg->SetColor(Color::Clear(), Color::Clear());
  EXPECT_EQ(Bottom(), Color::Clear());
  StepFrames(1);
  // SetColor does not cancel the fade. Red and blue are both opaque, so any painted frame differs
  // from the clear colour.
  EXPECT_NE(Bottom(), Color::Clear());
}

TEST_F(OxBGColorTest, ImmediateChangeSetsAtOnce) {
  for (float time : {0.0f, -1.0f}) {
    bg->ChangeColor(kBlue, kWhite, time);
    EXPECT_EQ(Bottom(), kBlue) << time;
    EXPECT_EQ(Top(), kWhite) << time;
    // Going back to red over black keeps the second round from passing on colours left by the
    // first.
    bg->ChangeColor(Color::Red(), Color::Black(), 0);
  }
}

TEST(HexToColorTest, ParsesTheTextsItShould) {
  struct Case {
    const char* text;
    Color want;
  };
  // Digits are read in pairs: 80 is 128, and 33 is 51, which makes 51/255 = 0.2. A space before a
  // digit is tolerated, so " F" reads as 15.
  const Case cases[] = {
      {"#FF000080", {1, 0, 0, 128 / 255.0f}},
      {"0x00FF00", {0, 1, 0, 1}},
      {"ff8000", {1, 128 / 255.0f, 0, 1}},
      {"#0x336699", {0.2f, 0.4f, 0.6f, 1}},
      {"FF00001", {1, 0, 0, 1}},  // seven digits: no alpha
      {" F0000", {15 / 255.0f, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    Result<Color> got = Ox_BGColor::HexToColor(c.text);
    ASSERT_TRUE(got) << c.text;
    ExpectNear(*got, c.want);
  }
}

TEST(HexToColorTest, RefusesShortOrNonHexTexts) {
  // Six digits must remain after the prefix, so "0xFFFFF" with five is refused. A capital X is no
  // prefix, a bad alpha pair spoils the whole text, and a pair of two spaces holds no digit.
  for (const char* text : {"", "#FFF", "0xFFFFF", "GG0000", "0X00FF00", "#FF00FFZZ", "  0000"})
    EXPECT_FALSE(Ox_BGColor::HexToColor(text)) << '"' << text << '"';
}

}  // namespace
