// The achievement behind each ball skin, as content: which of the player's counts it watches, the
// count that unlocks it and the task text the shop shows. Kept in data/skin_unlocks.json.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/json.h"

/// What a skin's achievement counts. Names in the content file are given with each value.
enum class SkinCounter {
  None,             // absent: a skin no achievement unlocks (only the shop's random unlock)
  BestScores,       // Ox_Stats::kBestScoresKey: the best run score
  LevelScoreBest,   // "sus_lvl_score_best": the best score of a single level attempt
  PlayTotal,        // "sus_play_total": level attempts ended, completed or lost
  LevelsCompleted,  // "levels_completed": the level being played minus one
  RewardedVideos,   // "ad_impr_rewarded": rewarded videos watched to the end
  DaysPlayed,       // "days_played": calendar days since the first start, that day being day 1
};

struct SkinUnlockRule {
  SkinCounter counter = SkinCounter::None;
  /// The count at which the skin unlocks; at least 1 whenever `counter` is not None.
  int target = 0;
  /// The task text: {0} is the count so far, {1} the target; may hold line breaks.
  std::string text;
};

/// Rules by skin index (1 and up: skin 0 is always unlocked and has no rule).
using SkinUnlockRules = std::map<int, SkinUnlockRule>;

/// The rules of skin_unlocks.json (content::kSkinUnlocks). A missing or malformed file is logged
/// ("SKINS") and gives no rules, so every skin but the first stays locked until it is mended.
/// Reads a file: call once, at start-up. Main thread.
SkinUnlockRules LoadSkinUnlockRules();
/// The rules of an already parsed document; `source` names it in the log. An entry that is not
/// right (unknown counter, target below 1, skin below 1, a skin listed twice) is logged with its
/// place and left out; the other entries still count.
SkinUnlockRules ReadSkinUnlockRules(const Json& document, std::string_view source);
