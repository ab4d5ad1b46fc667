// The windows at the end of a run: game over (score, continue, restart) and level complete
// (level number, earnings, Next and Collect).
#pragma once

#include "screens/ox_window.h"

class Ox_GameOver : public WindowBehaviour<Ox_GameOver> {
 public:
  const char* windowName() const override { return "Ox_GameOver"; }
  /// Opens with the run's score; the window looks the same whether a continue is offered.
  void Show(bool canContinue, int scores, float fraction);
  using Ox_Window::Show;

  int shownScores() const { return m_scores; }
  bool continueOffered() const { return m_canContinue; }

 private:
  int m_scores = 0;
  bool m_canContinue = false;
};

class Ox_GameWin : public WindowBehaviour<Ox_GameWin> {
 public:
  const char* windowName() const override { return "Ox_GameWin"; }
  /// Opens with the completed level and the amount it earns.
  void Show(int level, float money);
  using Ox_Window::Show;

  int shownLevel() const { return m_level; }

 private:
  int m_level = 0;
  float m_money = 0;
};
