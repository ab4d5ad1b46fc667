// SkinUnlockSys on a fresh stats store (see StatsFixture): a fresh data directory, a device
// clock the test moves, and the shipped data/skin_unlocks.json.
#pragma once

#include "platform/prefs.h"
#include "playerdata/stats_fixture.h"
#include "skins/skin_unlock_sys.h"

class SkinUnlockFixture : public StatsFixture {
 protected:
  void SetUp() override {
    SkinUnlockSys::ResetInstance();
    StatsFixture::SetUp();
  }
  void TearDown() override {
    SkinUnlockSys::ResetInstance();
    StatsFixture::TearDown();
  }

  /// A new launch of the game on the same disk: both singletons are built anew.
  void RelaunchGame() {
    SkinUnlockSys::ResetInstance();
    Relaunch();
  }
  /// A new install: an empty store whose first day of play is today.
  void Reinstall() {
    Prefs::DeleteAll();
    Prefs::Save();
    RelaunchGame();
    stats();
  }
  /// Calendar days go by while the game runs.
  void PassDays(int days) { device_.Pass(days * 86400.0); }

  SkinUnlockSys& sus() { return SkinUnlockSys::Instance(); }
  int Stored(const char* key) { return stats().GetParamInt(key, 0); }
};
