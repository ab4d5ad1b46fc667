// Counts the presses of Next and Restart that may bring an interstitial: every 5th Next and
// every 4th restart try one.
#pragma once

class ShowInterstitialScript {
 public:
  static ShowInterstitialScript& Instance();

  void ShowInterstitialButtonClicked();
  void ShowInterstitialButtonClickedRestart();

  int nextClicks() const { return m_nextClicks; }
  int restartClicks() const { return m_restartClicks; }

 private:
  int m_nextClicks = 0;
  int m_restartClicks = 0;
};
