#include "ads/alt_banner.h"
#include "ads/banner_cover.h"
#include "ads/show_interstitial_script.h"
#include "ads/show_rewarded_video_script.h"
#include "scene/assembly.h"
#include "scene/ui_nodes.h"

namespace {
// The mediation banner's height at the reference resolution (50 units x 3).
constexpr float kBannerStrip = 150;
const Color kStrip{0.08f, 0.08f, 0.1f, 1};
}  // namespace

void AssembleAds(GameObject* canvas) {
  GameObject* ads = CreateObject("Ads");
  ads->AddComponent<ShowInterstitialScript>();
  ads->AddComponent<ShowRewardedVideoScript>();
  ads->AddComponent<AltBanner>();

  // Along the bottom edge, growing upwards; hidden until the mediation network reports a banner.
  GameObject* strip = UiNode("BannerCover", canvas, {{0, 0}, {1, 0}, {0, 0}, {0, kBannerStrip}});
  strip->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  UiImage(strip, kStrip)->SetEnabled(false);
  strip->AddComponent<BannerCover>()->m_canvas = canvas->GetComponent<Canvas>();
}
