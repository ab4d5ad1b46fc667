// The second network's rewarded videos: "Continue" continues a crashed run, "Rendom" unlocks a
// random skin, each once the video has paid out. Without an available video nothing happens:
// the reward is not granted and the game goes on as before the request.
#pragma once

#include <string>

#include "platform/scene_singleton.h"
#include "services/sdk_handlers.h"

class ShowRewardedVideoScript : public FirstCreated<ShowRewardedVideoScript> {
 public:
  /// The reward of the video requested last: "Continue", "Rendom" or empty; never cleared.
  std::string RewardType;

  void Awake() override { Claim(); }
  /// Starts the network for rewarded videos and listens to it.
  void Start() override;
  void OnDestroy() override { m_handlers.RemoveAll(); }

  /// Shows a rewarded video for `rt` when one is available; otherwise nothing.
  void ShowRewardedVideoButtonClicked(const std::string& rt);
  /// The game-over window's continue by video: a paid-out video continues the run exactly as
  /// the continue button does; one closed early, or none available, continues nothing, and
  /// neither does one that pays out after the crashed run was restarted.
  void Continue() { ShowRewardedVideoButtonClicked("Continue"); }
  /// The shop's random unlock by video.
  void Rendom() { ShowRewardedVideoButtonClicked("Rendom"); }
  /// In place of a missing interstitial: shows a video if one is available. It pays nothing.
  void ShowVideoAds();

 private:
  void Show(bool substitute);
  void Reward(int amount, const std::string& name);
  void AddHandlers();

  /// The video up now stands in for an interstitial.
  bool m_substitute = false;
  SdkHandlers m_handlers;
};
