// SkinUnlockSys: ball skins earned by play. Keeps the counters the achievements need (through the
// stats store, so every change is committed at once), and answers for any skin how far the player
// has come towards it and what is still missing. The run controller reports scoring and the end
// of each level attempt; the shop asks for progress and task texts.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/lazy_instance.h"
#include "skins/skin_unlock_rules.h"

class SkinUnlockSys : public LazyInstance<SkinUnlockSys> {
 public:
  // Instance() builds it on the first call: it reads the rules from data/skin_unlocks.json and,
  // the first time ever, seeds the counters of a player who has been playing for days already
  // from the older progress (needs the stats store's services installed). ResetInstance()
  // goes with Ox_Stats::ResetInstance between runs (the attempt's score 0, the rules read again).

  SkinUnlockSys(const SkinUnlockSys&) = delete;
  SkinUnlockSys& operator=(const SkinUnlockSys&) = delete;

  /// Points scored in the current level attempt: 1 per broken brick, 2 in fire mode. Memory only.
  void LevelScores(int increment);
  /// A level attempt ended with the finish; `level` is not used.
  void LevelCompleted(int level);
  /// A level attempt ended with a crash (a continued run counts again when it ends).
  void GameOver();

  /// Progress towards skin `i`: 1 for skin 0, count / target for a skin with an achievement (not
  /// capped: above 1 the skin is unlocked all the same), 0 for any other index.
  float GetItemProgress(int i) const;
  /// The task text of skin `i` with the count and target filled in; "" for skin 0 and for an
  /// index without a text.
  std::string GetItemProgressTxt(int i) const;

 private:
  SkinUnlockSys();
  void SeedFromOlderProgress();
  void EndAttempt(std::string_view outcomeCounter);
  int Count(SkinCounter counter) const;
  /// The stored counter `key`, never below 0: the store can be edited.
  int StoredCount(std::string_view key) const;
  /// 0, with one log line per key and launch: the stored `key` `what` ("is -3"), not a count.
  int Unreadable(std::string_view key, const std::string& what) const;

  friend class LazyInstance<SkinUnlockSys>;
  SkinUnlockRules m_rules;
  /// Score of the current level attempt; a launch mid-level starts again from 0.
  int m_localScore = 0;
  mutable std::set<std::string, std::less<>> m_reportedKeys;
};
