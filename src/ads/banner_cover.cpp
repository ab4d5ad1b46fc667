/*
 * Waits for the mediation SDK to report a loaded banner, then enables the strip and sizes it from
 * the canvas and screen heights. Every such report measures again with the same nominal banner
 * height.
 */
#include "ads/banner_cover.h"

#include <algorithm>
#include <cmath>

#include "platform/ad_mediation.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/camera_scaler.h"

namespace {
constexpr float kStandardBannerHeight = 50;
constexpr float kMaxHeight = 150;
}  // namespace

void BannerCover::RemapRefs(const CloneMap& map) {
  map(m_canvas);
  map(m_img);
}

void BannerCover::Start() {
  m_img = gameObject()->GetComponent<Image>();
  LogInfo("ADS", "DELEGAT NEEDED");
  m_handlers.Add(Service<MediationSdk>::Get().bannerLoaded,
                 [this](const std::string& id) { OnBannerAdLoadedEvent(id); });
}

void BannerCover::OnBannerAdLoadedEvent(const std::string& adUnitId) {
  BannerAdLoadedEvent(adUnitId, kStandardBannerHeight);
}

void BannerCover::BannerAdLoadedEvent(const std::string&, float height) {
  const int screenHeight = Screen::height();
  // Also keeps a zero screen height out of the division below.
  if (!m_canvas || !m_img || screenHeight <= 0) {
    LogWarning("ADS", "the banner cover has no canvas, strip or screen to measure");
    return;
  }
  const float ratio = m_canvas->referenceResolution.y / static_cast<float>(screenHeight);
  m_img->SetEnabled(true);
  // With a reference height of 1920 on a 2400-pixel screen the ratio is 0.8, so 50 gives 0.8 * 50
  // * 3 = 120. The notch allowance comes after the clamp, so the total may pass 150.
  float h = std::clamp(ratio * height * 3, 0.0f, kMaxHeight);
  if (CameraScaler::isIPhoneXR()) h += 30;
  if (CameraScaler::isIPhoneX()) h += 80;
  if (CameraScaler::isIPhoneXSMax()) h += 107;
  if (auto* rect = m_img->gameObject()->GetComponent<RectTransform>()) rect->SetHeight(h);
}

void BannerCover::HideBanner() {
  if (m_img) m_img->SetEnabled(false);
}

float BannerCover::CalcBannerHeight(float height) {
  // At 320 dpi a height of 50 gives 100 pixels.
  return std::round(Screen::dpi() * height / 160.0f);
}
