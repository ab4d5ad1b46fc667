#include "screens/ox_end_windows.h"

void Ox_GameOver::Show(bool canContinue, int scores, float) {
  m_canContinue = canContinue;
  m_scores = scores;
  Show(true);
}

void Ox_GameWin::Show(int level, float money) {
  m_level = level;
  m_money = money;
  Show(true);
}
