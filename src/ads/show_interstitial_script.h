// The second network's interstitials: one at every 5th press of Next on the level-complete
// window and at every 4th restart after a game over. When none is ready the network is started
// and asked again, and a rewarded video, if one is there, takes the missed interstitial's place.
#pragma once

#include "platform/scene_singleton.h"
#include "services/sdk_handlers.h"

class ShowInterstitialScript : public FirstCreated<ShowInterstitialScript> {
 public:
  static constexpr int kNextPresses = 5;
  static constexpr int kRestartPresses = 4;

  int Adcount = 0;   // presses of Next since the last attempt
  int Adcount2 = 0;  // restarts since the last attempt

  /// The first one stays; a later one takes its object out of the scene.
  void Awake() override;
  void Start() override { LoadInterstial(); }
  void OnDestroy() override { m_handlers.RemoveAll(); }

  /// Called at every press of Next: the 5th, 10th... try an interstitial.
  void ShowInterstitialButtonClicked();
  /// Called at every restart: the 4th, 8th... try an interstitial.
  void ShowInterstitialButtonClickedRestart();
  /// Starts the network for interstitials and asks for one.
  void LoadInterstial();
  void LoadInterstitialButtonClicked();

 private:
  void TryInterstitial();
  void AddHandlers();

  SdkHandlers m_handlers;
};
