/*
 * Plays rewarded videos and pays out what was asked for. A request leaves its meaning in
 * RewardType and m_substitute, and Show starts a video only if one is available. The network
 * answers later through the handlers, where its rewarded event reaches Reward, which reads those
 * two fields to decide what to grant.
 */
#include "ads/show_rewarded_video_script.h"

#include "ads/ad_settings.h"
#include "ads/ad_trace.h"
#include "platform/ad_network.h"
#include "platform/log.h"
#include "run/ox_game.h"
#include "skins/ox_shop.h"

namespace {

constexpr const char* kFormat = "rewarded";

void Note(const char* action, Json extra = Json::object()) {
  ad_trace::Record(ad_trace::kSecondNetwork, kFormat, action, std::move(extra));
}

}  // namespace

void ShowRewardedVideoScript::Start() {
  AdNetworkSdk& sdk = Service<AdNetworkSdk>::Get();
  sdk.SetAdaptersDebug(true);
  sdk.SetClientSideCallbacks(true);
  sdk.ValidateIntegration();
  sdk.Init(ReadAdSettings().appKey, {AdUnit::RewardedVideo});
  Note("init");
  AddHandlers();
}

void ShowRewardedVideoScript::ShowRewardedVideoButtonClicked(const std::string& rt) {
  RewardType = rt;
  Show(false);
}

void ShowRewardedVideoScript::ShowVideoAds() {
  Show(true);
}

void ShowRewardedVideoScript::Show(bool substitute) {
  AdNetworkSdk& sdk = Service<AdNetworkSdk>::Get();
  if (!sdk.IsRewardedVideoAvailable()) {
    LogInfo("ADS", "no rewarded video available: nothing is shown");
    Note("fail", {{"reason", "not available"}, {"substitute", substitute}});
    return;
  }
  // Set only once a video is sure to be requested, and before the request, so that the opened and
  // rewarded handlers read the flag of this video.
  m_substitute = substitute;
  sdk.ShowRewardedVideo();
}

void ShowRewardedVideoScript::Reward(int amount, const std::string& name) {
  LogInfo("ADS", "rewarded video paid " + std::to_string(amount) + " " + name);
  // This must come before RewardType is looked at: ShowVideoAds leaves that field alone, so after
  // an earlier "Continue" request it still says "Continue" and a substitute would continue the
  // run.
  if (m_substitute) {
    // A video in place of an interstitial was not asked for a reward: it grants none.
    Note("reward", {{"granted", "none"}, {"substitute", true}});
    return;
  }
  if (RewardType == "Continue") {
    // The window may have been left for a fresh run while the video played: a continue is for
    // the crashed run only.
    const Ox_Game* game = Ox_Game::Instance();
    // Passing this check is also what allows the unchecked Instance() call in the "Continue"
    // branch below.
    if (!game || !game->crashed()) {
      Note("reward", {{"granted", "none"}, {"reason", "the crashed run has ended"}});
      return;
    }
  }
  Note("reward", {{"granted", RewardType}});
  if (RewardType == "Rendom") {
    if (Ox_Shop* shop = Ox_Shop::Instance()) shop->onClickRandom();
  } else if (RewardType == "Continue") {
    Ox_Game::Instance()->Continue();
  }
}

void ShowRewardedVideoScript::AddHandlers() {
  AdNetworkSdk::RewardedEvents& on = Service<AdNetworkSdk>::Get().rewarded;
  // Handlers that capture this go through m_handlers, whose RemoveAll in OnDestroy keeps the
  // network from calling into a destroyed object.
  m_handlers.Add(on.opened, [this] {
    LogInfo("ADS", "rewarded video opened");
    // A substitute is traced with an empty reward because RewardType may still hold that of an
    // earlier request.
    Note("show", {{"reward", m_substitute ? "" : RewardType}, {"substitute", m_substitute}});
  });
  m_handlers.Add(on.closed, [] {
    LogInfo("ADS", "rewarded video closed");
    Note("close");
  });
  m_handlers.Add(on.availabilityChanged, [](bool available) {
    LogInfo("ADS", std::string("rewarded video available: ") + (available ? "yes" : "no"));
    // Only a video becoming available is traced; losing it goes to the log alone.
    if (available) Note("ready");
  });
  m_handlers.Add(on.started, [] { LogInfo("ADS", "rewarded video started"); });
  m_handlers.Add(on.ended, [] { LogInfo("ADS", "rewarded video ended"); });
  m_handlers.Add(on.rewarded, [this](const AdPlacement& placement) {
    Reward(placement.rewardAmount, placement.rewardName);
  });
  m_handlers.Add(on.showFailed, [](const AdError& error) {
    LogInfo("ADS",
            "rewarded video show failed: " + std::to_string(error.code) + " " + error.description);
    Note("fail", {{"code", error.code}, {"reason", error.description}});
  });
  m_handlers.Add(on.clicked, [](const AdPlacement& placement) {
    LogInfo("ADS", "rewarded video clicked: " + placement.name);
  });
}
