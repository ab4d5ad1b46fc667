// The strip that keeps the user interface clear of the mediation network's bottom banner: once
// the network reports a loaded banner, the strip shows and takes the banner's height in canvas
// units, with room for the notch of the phones that have one.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "services/sdk_handlers.h"

class BannerCover : public Behaviour<BannerCover> {
 public:
  Ref<Canvas> m_canvas;  // whose reference resolution the height is measured against
  Ref<Image> m_img;      // the strip: the image on this object, taken at the first frame

  void RemapRefs(const CloneMap& map) override;
  void Start() override;
  void OnDestroy() override { m_handlers.RemoveAll(); }

  void OnBannerAdLoadedEvent(const std::string& adUnitId);
  /// Shows the strip `height` density-independent units tall, as canvas units (at most 150
  /// before the notch allowance).
  void BannerAdLoadedEvent(const std::string& adUnitId, float height);
  void HideBanner();
  /// `height` density-independent units in screen pixels, rounded.
  static float CalcBannerHeight(float height);

 private:
  SdkHandlers m_handlers;
};
