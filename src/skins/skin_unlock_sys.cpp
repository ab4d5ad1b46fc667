/*
 * Turns play into progress towards skins. Points gather in memory during a level attempt, and both
 * ways an attempt can end go through EndAttempt, which stores the best level score and counts the
 * attempt. Progress and task texts are worked out on request from the skin's rule and the count it
 * watches, read afresh from the stats store. Counters kept there under a key are read through
 * StoredCount, which turns unusable values into 0. Building the object seeds those counters once,
 * so the stats store must be ready by then.
 */
#include "skins/skin_unlock_sys.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

#include "platform/log.h"
#include "playerdata/ox_stats.h"

namespace {

constexpr const char* kFirst = "sus_first";
constexpr const char* kPlayTotal = "sus_play_total";
constexpr const char* kComplete = "sus_complete";
constexpr const char* kGameOver = "sus_gameover";
constexpr const char* kLevelScoreBest = "sus_lvl_score_best";
constexpr const char* kRewardedVideos = "ad_impr_rewarded";

// Converting a float beyond int's range is undefined, so large values stop at INT_MAX. As a float
// INT_MAX rounds up to 2^31, hence >= rather than >.
int TruncatedToInt(float value) {
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

/// `text` with {0} as the count and {1} as the target.
std::string FillTask(std::string_view text, int count, int target) {
  std::string filled;
  // A single pass, so inserted digits are not scanned again: "{0}/{1}" with 3 and 10 gives "3/10".
  // Each match skips two characters here and the third in the loop header.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "{0}") == 0) {
      filled += std::to_string(count);
      i += 2;
    } else if (text.compare(i, 3, "{1}") == 0) {
      filled += std::to_string(target);
      i += 2;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace

SkinUnlockSys::SkinUnlockSys() : m_rules(LoadSkinUnlockRules()) {
  SeedFromOlderProgress();
}

void SkinUnlockSys::SeedFromOlderProgress() {
  Ox_Stats& stats = Ox_Stats::Instance();
  if (stats.GetParamInt(kFirst, 0) != 0) return;
  // Marked before the day check, so a player who is new now is not seeded on a later launch
  // either.
  stats.SetParam(kFirst, 1);
  // Players from before these counters existed would otherwise start them again from 0.
  if (stats.DaysFromStart() < 2) return;
  const int level = stats.level();
  // Only ever raised: a "sus_first" edited away must not cost a player counted progress.
  const auto raise = [&](const char* key, int seed) {
    if (seed > StoredCount(key)) stats.SetParam(key, seed);
  };
  // At level 7 with a best score of 200 this gives at least 8 attempts (8.4 cut), 7 completions
  // and a level score of 50.
  raise(kPlayTotal, TruncatedToInt(static_cast<float>(level) * 1.2f));
  raise(kComplete, level);
  raise(kLevelScoreBest, Count(SkinCounter::BestScores) / 4);
}

void SkinUnlockSys::LevelScores(int increment) {
  assert(increment >= 0 && "LevelScores: points are never negative");
  if (increment < 0) return;
  // Summed in 64 bits and capped, because an int sum past INT_MAX would be undefined.
  m_localScore = static_cast<int>(std::min<int64_t>(int64_t{m_localScore} + increment, INT_MAX));
}

void SkinUnlockSys::LevelCompleted(int /*level*/) {
  EndAttempt(kComplete);
}

void SkinUnlockSys::GameOver() {
  EndAttempt(kGameOver);
}

void SkinUnlockSys::EndAttempt(std::string_view outcomeCounter) {
  Ox_Stats& stats = Ox_Stats::Instance();
  if (m_localScore > StoredCount(kLevelScoreBest)) stats.SetParam(kLevelScoreBest, m_localScore);
  m_localScore = 0;
  // Counted on from the safe reading, so an edited counter is mended by the next attempt.
  for (std::string_view key : {std::string_view(kPlayTotal), outcomeCounter}) {
    const int count = StoredCount(key);
    stats.SetParam(key, count == INT_MAX ? count : count + 1);
  }
}

float SkinUnlockSys::GetItemProgress(int i) const {
  if (i == 0) return 1.0f;
  const auto rule = m_rules.find(i);
  if (rule == m_rules.end() || rule->second.counter == SkinCounter::None) return 0.0f;
  // The rules hold a target of at least 1 wherever there is a counter, so this cannot divide by
  // zero; 3 of 12 gives 0.25.
  return static_cast<float>(Count(rule->second.counter)) / static_cast<float>(rule->second.target);
}

std::string SkinUnlockSys::GetItemProgressTxt(int i) const {
  const auto rule = m_rules.find(i);
  if (rule == m_rules.end()) return "";
  if (rule->second.counter == SkinCounter::None) return rule->second.text;
  return FillTask(rule->second.text, Count(rule->second.counter), rule->second.target);
}

int SkinUnlockSys::Count(SkinCounter counter) const {
  const Ox_Stats& stats = Ox_Stats::Instance();
  switch (counter) {
    case SkinCounter::None:
      return 0;
    case SkinCounter::BestScores:
      return stats.bestScores();
    case SkinCounter::LevelScoreBest:
      return StoredCount(kLevelScoreBest);
    case SkinCounter::PlayTotal:
      return StoredCount(kPlayTotal);
    case SkinCounter::LevelsCompleted:
      // Taken from the level itself, not from kComplete, so a player on level 1 has 0.
      return stats.level() - 1;
    case SkinCounter::RewardedVideos:
      return StoredCount(kRewardedVideos);
    case SkinCounter::DaysPlayed:
      // A clock that reads before the first day is still the first day.
      return std::max(stats.DaysFromStart(), 0) + 1;
  }
  return 0;
}

// Asking with default 0 and then 1 tells a value of another kind from a real 0, which answers 0
// both times. HasParam keeps a key not yet stored, which also echoes the default, from being
// reported.
int SkinUnlockSys::StoredCount(std::string_view key) const {
  const Ox_Stats& stats = Ox_Stats::Instance();
  const int stored = stats.GetParamInt(key, 0);
  if (stored < 0) return Unreadable(key, "is " + std::to_string(stored));
  // A value of another kind reads as the default, whichever default is asked for.
  if (stored == 0 && stats.HasParam(key) && stats.GetParamInt(key, 1) != 0)
    return Unreadable(key, "is not a whole number");
  return stored;
}

int SkinUnlockSys::Unreadable(std::string_view key, const std::string& what) const {
  if (m_reportedKeys.emplace(key).second)
    LogWarning("SKINS", "stored " + std::string(key) + " " + what + "; read as 0");
  return 0;
}
