// The ad policy and the mediation adapter on their own: the stats store on a fake device clock,
// remote settings the test delivers, an engine for real time and delayed calls, a device whose
// editor flag the test sets, analytics in memory and the simulated mediation SDK.
#pragma once

#include <memory>
#include <string>

#include "ads/ox_ads.h"
#include "engine/ads/simulated_mediation.h"
#include "engine/analytics/memory_analytics.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/device/headless_device.h"
#include "playerdata/stats_fixture.h"
#include "services/timer_call.h"

class AdPolicyFixture : public StatsFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    StatsFixture::SetUp();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
    CreateObject("Timers")->AddComponent<TimerCall>();
    Ox_ADs::ResetForLaunch();
  }
  void TearDown() override {
    Ox_ADs::ResetForLaunch();
    engine_.reset();
    StatsFixture::TearDown();
  }

  void SetEditor(bool editor) { headless_.config().editor = editor; }
  void Remote(RemoteValues values) { remote_->Deliver(std::move(values), true, 200); }
  /// Moves the process's real time on to `seconds` in one long frame.
  void SetRealTime(double seconds) {
    engine_->clock().BeginFrame(static_cast<float>(seconds - engine_->clock().realtime()));
  }
  void StepSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine_->Frame(kFrame);
  }
  int Stored(const char* key) { return stats().GetParamInt(key, 0); }
  /// The "video_ads_watch" events reported with this ad type.
  int Watched(const std::string& adType) {
    int n = 0;
    for (const auto& e : analytics_.events())
      if (e.event.name == "video_ads_watch" && e.event.params.size() >= 1 &&
          e.event.params[0].second == AnalyticsValue(adType))
        ++n;
    return n;
  }

  engine::HeadlessDevice headless_;
  engine::MemoryAnalytics analytics_;
  engine::SimulatedMediationSdk mediation_{{.interstitialAdUnitId = "a41c07e2d93b5f68",
                                            .rewardedAdUnitId = "7be2f94c01d6a835",
                                            .bannerAdUnitId = "c9d05a37e81f2b46"}};
  ScopedService<Device> deviceService_{headless_};
  ScopedService<AnalyticsSink> analyticsService_{analytics_};
  ScopedService<MediationSdk> mediationService_{mediation_};
  std::unique_ptr<engine::Engine> engine_;
};
