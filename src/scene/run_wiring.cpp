#include "ads/ad_requests.h"
#include "playerdata/ox_stats.h"
#include "road/ox_skin.h"
#include "run/ox_game.h"
#include "scene/assembly.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_game_ui.h"
#include "screens/ox_ui_proc.h"
#include "skins/skin_unlock_sys.h"

// Each announcement stands where the run once called its listeners itself, and the listeners of
// one announcement are connected in the order of those calls: a frame's effects keep their order.
void WireRun(Ox_Game* game, Ox_UIProc* ui) {
  Ox_GameUI* hud = ui->m_gameUI.get();
  game->m_onRestart.Add([hud](int level, const Ox_Skin& skin) {
    hud->ShowFireBar(false, Color::White());
    hud->SetColor(skin.colBall);
    if (level >= Ox_Stats::Instance().BannerShowLevel()) ad_requests::ShowBannerOnce();
  });
  game->m_onClick.Add([ui](bool pressed) {
    if (pressed) ui->ShowMainMenu(false);
  });
  game->m_onBrickCrash.Add([hud](int points, float progress) {
    SkinUnlockSys::Instance().LevelScores(points);
    hud->UpdateUI(progress, Ox_Stats::Instance().scores(), Ox_UIProc::Money());
  });
  game->m_onFireUpdate.Add([hud](const FireBallProc& fire) { hud->ShowFireMeter(fire); });
  game->m_onCrash.Add([ui](bool canContinue, int score) { ui->ShowGameOver(canContinue, score); });
  game->m_onContinue.Add([ui] { ui->m_wndGameOver->Show(false); });
  game->m_onFinish.Add([ui](int level) { ui->m_wndGameWin->Show(level, Ox_UIProc::winMoney); });
  game->m_onAttemptEnd.Add([](bool completed, int level) {
    if (completed)
      SkinUnlockSys::Instance().LevelCompleted(level);
    else
      SkinUnlockSys::Instance().GameOver();
  });
  game->m_onAfterFinish.Add([ui](int) {
    if (!ui->ShowRateUS(false)) ui->ShowInterstitial();
  });
  // Sound and haptics hold still while an ad is up.
  game->m_listening.Add(ad_requests::AdShown(), [game](bool rewarded) { game->AdShown(rewarded); });
  game->m_listening.Add(ad_requests::AdHidden(),
                        [game](bool rewarded) { game->AdHidden(rewarded); });
}
