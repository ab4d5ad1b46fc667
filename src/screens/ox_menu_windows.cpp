#include "screens/ox_menu_windows.h"

#include "playerdata/ox_stats.h"

bool Ox_RateUS::CanShow(bool force) const {
  Ox_Stats& stats = Ox_Stats::Instance();
  if (stats.HasParam("rateus_is_showed")) return false;
  if (force) return true;
  return stats.level() >= stats.GetRemoteInt("inapp_rate_level_android", 99);
}

void Ox_RateUS::onShowWnd() {
  Ox_Stats::Instance().SetParam("rateus_is_showed", 1);
}
