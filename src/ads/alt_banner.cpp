/*
 * Starts the second network for banners, then requests and displays one in a single pass through
 * Start. The "init", "load" and "show" trace lines mark the game's own calls, while "ready" and
 * "fail" come later from the SDK through the handlers. Those handlers are held in m_handlers,
 * which takes them off when the component is destroyed.
 */
#include "ads/alt_banner.h"

#include "ads/ad_settings.h"
#include "ads/ad_trace.h"
#include "platform/ad_network.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

constexpr const char* kFormat = "banner";
constexpr const char* kNoConnection = "Error. Check internet connection!";

// Any reachability other than NotReachable counts as online.
bool Online() {
  return Service<Device>::Get().internetReachability() != Reachability::NotReachable;
}

void Note(const char* action, Json extra = Json::object()) {
  ad_trace::Record(ad_trace::kSecondNetwork, kFormat, action, std::move(extra));
}

}  // namespace

void AltBanner::Awake() {
  Claim();
  if (Online())
    Service<AdNetworkSdk>::Get().SetAdaptersDebug(true);
  else
    LogWarning("ADS", kNoConnection);
}

void AltBanner::Start() {
  // Asked again here, since the answer in Awake only decides about the debug setting. Offline, the
  // network is not started and no handler is added.
  if (!Online()) {
    LogWarning("ADS", kNoConnection);
    return;
  }
  AdNetworkSdk& sdk = Service<AdNetworkSdk>::Get();
  sdk.SetClientSideCallbacks(true);
  sdk.ValidateIntegration();
  sdk.Init(ReadAdSettings().appKey, {AdUnit::Banner});
  Note("init");
  sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  Note("load");
  AddHandlers();
  DisplayBanner();
}

void AltBanner::DisplayBanner() {
  // Called from Start straight after the load request, without waiting for the loaded
  // notification.
  Service<AdNetworkSdk>::Get().DisplayBanner();
  Note("show");
}

void AltBanner::HIdeBanner() {
  Service<AdNetworkSdk>::Get().HideBanner();
  Note("close");
}

void AltBanner::AddHandlers() {
  AdNetworkSdk::BannerEvents& on = Service<AdNetworkSdk>::Get().banner;
  m_handlers.Add(on.loaded, [] {
    LogInfo("ADS", "banner loaded");
    Note("ready");
  });
  m_handlers.Add(on.loadFailed, [](const AdError& error) {
    LogInfo("ADS", "banner load failed: " + std::to_string(error.code) + " " + error.description);
    Note("fail", {{"code", error.code}, {"reason", error.description}});
  });
  m_handlers.Add(on.clicked, [] { LogInfo("ADS", "banner clicked"); });
  m_handlers.Add(on.screenPresented, [] { LogInfo("ADS", "banner screen presented"); });
  m_handlers.Add(on.screenDismissed, [] { LogInfo("ADS", "banner screen dismissed"); });
  m_handlers.Add(on.leftApplication, [] { LogInfo("ADS", "banner left the application"); });
}
