// The strip over the mediation banner: hidden until a banner loads, then as tall as the banner
// in canvas units, capped, with the notch allowance of the phones that have one.
#include "ads/banner_cover.h"
#include "ads/ad_policy_fixture.h"
#include "platform/ui.h"

namespace {

struct CoverCase {
  int width, height;      // screen pixels
  float referenceHeight;  // the canvas scaler's
  float expected;         // canvas units
};

class BannerCoverTest : public AdPolicyFixture {
 protected:
  BannerCover* Build(float referenceHeight) {
    GameObject* canvas = CreateObject("UI");
    canvas->AddComponent<Canvas>()->referenceResolution = {1080, referenceHeight};
    GameObject* strip = CreateObject("BannerCover", canvas);
    auto* rect = strip->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    strip->AddComponent<Image>()->SetEnabled(false);
    auto* cover = strip->AddComponent<BannerCover>();
    cover->m_canvas = canvas->GetComponent<Canvas>();
    StepSeconds(kFrame);  // its first frame: it starts listening
    return cover;
  }
};

TEST_F(BannerCoverTest, StripTakesTheLoadedBannersHeightInCanvasUnits) {
  for (const CoverCase c : {CoverCase{1080, 2340, 1920, 1920.0f / 2340 * 150},
                            CoverCase{1080, 2340, 3000, 150}, CoverCase{828, 1792, 1920, 150 + 30},
                            CoverCase{1125, 2436, 1920, 1920.0f / 2436 * 150 + 80}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    headless_.config().screen = {c.width, c.height, 320};
    BannerCover* cover = Build(c.referenceHeight);
    Image* strip = cover->gameObject()->GetComponent<Image>();
    EXPECT_FALSE(strip->enabled()) << "no banner yet";
    mediation_.LoadBanner();
    EXPECT_TRUE(strip->enabled());
    EXPECT_NEAR(cover->gameObject()->GetComponent<RectTransform>()->sizeDelta.y, c.expected, 0.05f);
    cover->HideBanner();
    EXPECT_FALSE(strip->enabled());
    Destroy(cover->gameObject()->parent());
  }
  EXPECT_EQ(BannerCover::CalcBannerHeight(50), 100) << "50 units at 320 dots per inch";
}

}  // namespace
