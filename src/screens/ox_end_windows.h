// The windows at the end of a run: game over (the score counted up, the best score, a continue
// offer with its decline, restart) and level complete (level number, earnings, Next and Collect).
#pragma once

#include <string>

#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_GameOver : public WindowBehaviour<Ox_GameOver> {
 public:
  Ref<GameObject> m_restart;
  Ref<GameObject> m_continue;
  Ref<GameObject> m_noThanks;  // declines the continue: comes up 1.4 s after the window
  Ref<Text> m_txtScores;       // its object carries the effect runner of the count-up
  Ref<Text> m_txtBest;
  Ref<Text> m_txtBestCaption;
  /// The caption over the best score, and over a run that has just beaten it.
  std::string m_bestText;
  std::string m_newBestText;
  /// Game seconds the card waits before its score counts up, while the crash plays.
  float m_countUpDelay = 0;

  const char* windowName() const override { return "Ox_GameOver"; }
  void RemapRefs(const CloneMap& map) override;
  void Update() override;

  /// Opens with the run's score counting up after the card's wait, then the best score (this
  /// run's, named a new best, when it beats the earlier runs). The continue is on offer when the
  /// run controller allows one, until the player takes it or declines; otherwise restart is up
  /// at once.
  void Show(bool canContinue, int scores, float percentComplete);
  using Ox_Window::Show;
  /// Reveals the best score once the count-up is done.
  void ShowBest();
  bool bestShown() const { return m_txtBest && m_txtBest->gameObject()->activeSelf(); }
  /// Brings up the decline of a continue that is still on offer.
  void ShowNoThanks();

  int shownScores() const { return m_scores; }
  /// Whether the continue button is on screen.
  bool continueOffered() const { return m_continue && m_continue->activeSelf(); }

 private:
  int m_scores = 0;
  int m_best = 0;
  bool m_newBest = false;
  bool m_bestDue = false;  // revealed once the count-up is done
};

class Ox_GameWin : public WindowBehaviour<Ox_GameWin> {
 public:
  Ref<Text> m_txtComplete;
  Ref<Text> m_money;
  /// The two texts; "{0}" stands for the level number and the amount.
  std::string m_completeText;
  std::string m_moneyText;

  const char* windowName() const override { return "Ox_GameWin"; }
  void RemapRefs(const CloneMap& map) override;

  /// Opens with the completed level and the amount it earns.
  void Show(int level, float money);
  using Ox_Window::Show;

  int shownLevel() const { return m_level; }

 private:
  int m_level = 0;
};
