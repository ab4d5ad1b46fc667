// The second network's bottom banner, asked for once per launch at the first frame, and only
// when the device is online at that moment; nothing later hides or reloads it.
#pragma once

#include "platform/scene_singleton.h"
#include "services/sdk_handlers.h"

class AltBanner : public FirstCreated<AltBanner> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { m_handlers.RemoveAll(); }

  void DisplayBanner();
  void HIdeBanner();

 private:
  void AddHandlers();

  SdkHandlers m_handlers;
};
