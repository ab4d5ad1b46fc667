/*
 * Builds the widget trees of the two windows that close a run, one for a crash and one for a
 * completed level. Each builder adds the window's component to a fresh root, hangs the widgets on
 * the arriving panel, and stores in the component the references and texts that its Show reads
 * later. Restart, collect and next go to the captured screen controller, which must still be alive
 * when a button is clicked; the continue goes to the ad requests instead.
 */
#include "ads/ad_requests.h"
#include "effects/effects.h"
#include "platform/log.h"
#include "scene/ui_windows.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_ui_proc.h"
#include "screens/window_arrival.h"

namespace {
void ContinueByVideo() {
  if (!ad_requests::ContinueByVideo())
    LogWarning("UI", "no rewarded video script in the scene: the continue cannot be paid for");
}
}  // namespace

Ox_GameOver* BuildGameOver(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc) {
  GameObject* root = b.WindowRoot("GameOver", canvas);
  auto* over = root->AddComponent<Ox_GameOver>();
  // The root must carry a WindowArrival once this returns, because its delay is set through an
  // unchecked pointer.
  GameObject* obj = b.ArrivingPanel(root);
  // The card keeps out of the crash's way until it has played.
  root->GetComponent<WindowArrival>()->m_delay = b.content().gameOverDelay;
  // Show queues this wait ahead of the 0.4 s count-up: with a delay of 1 s the score stops
  // counting about 1.4 s after opening.
  over->m_countUpDelay = b.content().gameOverDelay;
  b.Label("GameOver/ScoreCaption", obj, "lightSoft", true);
  over->m_txtScores = b.Field("GameOver/Scores", obj, "0", "light", true);
  // Show and Update fetch the effect runner from the score's own object without a null check, so
  // it has to sit here.
  over->m_txtScores->gameObject()->AddComponent<Ox_EffectProc>();
  over->m_bestText = b.content().Text("GameOver/BestCaption");
  over->m_newBestText = b.content().Text("GameOver/NewBest");
  over->m_txtBestCaption = b.Label("GameOver/BestCaption", obj, "lightSoft", true);
  over->m_txtBest = b.Field("GameOver/Best", obj, "0", "light", true);

  // The continue is paid for with a rewarded video; its reward continues the run.
  Button* cont = b.PushButton("GameOver/Continue", obj, "good", "light", "onClickContinue",
                              [](int) { ContinueByVideo(); });
  b.Label("GameOver/Continue/Hint", cont->gameObject(), "lightSoft");
  over->m_continue = cont->gameObject();
  // Decline and restart share one handler, and Show decides which is seen: with a continue on
  // offer this one follows 1.4 s later, without one only restart is up.
  over->m_noThanks =
      b.PushButton("GameOver/NoThanks", obj, "glass", "light", "onClickRestart", [proc](int) {
         proc->onClickRestart();
       })->gameObject();
  over->m_restart =
      b.PushButton("GameOver/Restart", obj, "secondary", "light", "onClickRestart", [proc](int) {
         proc->onClickRestart();
       })->gameObject();
  return over;
}

Ox_GameWin* BuildGameWin(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc) {
  // A lighter backdrop than a crash's: the confetti flies behind it.
  GameObject* root = b.WindowRoot("GameWin", canvas, "winDim");
  auto* win = root->AddComponent<Ox_GameWin>();
  GameObject* obj = b.ArrivingPanel(root);
  // Patterns, not finished texts: Show puts the number at "{0}", or at the end if the mark is
  // absent, so both fields can start empty.
  win->m_completeText = b.content().Text("GameWin/Complete");
  win->m_moneyText = b.content().Text("GameWin/Money");
  win->m_txtComplete = b.Field("GameWin/Complete", obj, "", "light", true);
  win->m_money = b.Field("GameWin/Money", obj, "", "accent", true);
  b.PushButton("GameWin/Collect", obj, "accent", "ink", "onClickCollect",
               [proc](int) { proc->onClickCollect(); });
  b.PushButton("GameWin/Next", obj, "glass", "light", "onClickNext",
               [proc](int) { proc->onClickNext(); });
  return win;
}
