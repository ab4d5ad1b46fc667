/*
 * Turns the skin unlock document into a map from skin number to rule. LoadSkinUnlockRules fetches
 * the content and passes it to ReadSkinUnlockRules, which parses each array element into a
 * SkinUnlockEntry and lets RuleOf check it against the rules accepted so far. A bad entry is
 * logged and left out while the rest still count; a document that cannot be loaded or has no rules
 * array gives an empty map.
 */
#include "skins/skin_unlock_rules.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/content_files.h"
#include "platform/log.h"
#include "playerdata/ox_stats.h"

namespace {

struct SkinUnlockEntry {
  // The default is below 1, so an entry left at it is rejected by RuleOf.
  int skin = -1;
  std::string counts;
  int target = 0;
  std::string text;
};

template <class Fields>
void JsonFields(Fields& f, SkinUnlockEntry& r) {
  f("skin", r.skin);
  f("counts", r.counts);
  f("target", r.target);
  f("text", r.text);
}

// The names a document may use in "counts". The array size is written out and has to grow with the
// list.
constexpr std::array<std::pair<std::string_view, SkinCounter>, 6> kCounterNames = {{
    {Ox_Stats::kBestScoresKey, SkinCounter::BestScores},
    {"sus_lvl_score_best", SkinCounter::LevelScoreBest},
    {"sus_play_total", SkinCounter::PlayTotal},
    {"levels_completed", SkinCounter::LevelsCompleted},
    {"ad_impr_rewarded", SkinCounter::RewardedVideos},
    {"days_played", SkinCounter::DaysPlayed},
}};

std::optional<SkinCounter> CounterNamed(std::string_view name) {
  // An empty name is valid and means a rule without a counter, unlike an unknown name, which gives
  // nullopt and rejects the entry.
  if (name.empty()) return SkinCounter::None;
  for (const auto& [known, counter] : kCounterNames)
    if (known == name) return counter;
  return std::nullopt;
}

/// The entry as a rule next to the `earlier` ones, or the reason it cannot be one.
std::optional<SkinUnlockRule> RuleOf(const SkinUnlockEntry& entry, const SkinUnlockRules& earlier,
                                     std::string& why) {
  if (entry.skin < 1) {
    why = "skin must be 1 or more (skin 0 is always unlocked)";
    return std::nullopt;
  }
  // The first rule for a skin wins; a later duplicate is refused, so the order in the document
  // matters.
  if (earlier.contains(entry.skin)) {
    why = "skin " + std::to_string(entry.skin) + " already has a rule";
    return std::nullopt;
  }
  std::optional<SkinCounter> counter = CounterNamed(entry.counts);
  if (!counter) {
    why = "unknown counter '" + entry.counts + "'";
    return std::nullopt;
  }
  // Without a counter the target is not checked and is kept as it was read.
  if (*counter != SkinCounter::None && entry.target < 1) {
    why = "target must be 1 or more";
    return std::nullopt;
  }
  return SkinUnlockRule{*counter, entry.target, entry.text};
}

}  // namespace

SkinUnlockRules ReadSkinUnlockRules(const Json& document, std::string_view source) {
  SkinUnlockRules rules;
  const auto list = document.find("rules");  // end() for a document that is no object
  if (list == document.end() || !list->is_array()) {
    WarnContent("SKINS", content::kSkinUnlocks,
                std::string(source) + ": /rules: expected an array of skin rules");
    return rules;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    // Names the entry in log messages by its zero-based index: the third entry ends in "/rules/2".
    const std::string place = std::string(source) + ": /rules/" + std::to_string(i);
    Result<SkinUnlockEntry> entry = FromJson<SkinUnlockEntry>((*list)[i], place);
    if (!entry) {
      LogError("SKINS", entry.error + "; entry left out");
      continue;
    }
    std::string why;
    std::optional<SkinUnlockRule> rule = RuleOf(*entry, rules, why);
    if (!rule) {
      LogError("SKINS", place + ": " + why + "; entry left out");
      continue;
    }
    // RuleOf has already refused a skin that is in the map, so this insertion takes effect.
    rules.emplace(entry->skin, std::move(*rule));
  }
  return rules;
}

SkinUnlockRules LoadSkinUnlockRules() {
  Result<Json> document = LoadContent(content::kSkinUnlocks);
  if (!document) {
    WarnContent("SKINS", content::kSkinUnlocks, document.error);
    return {};
  }
  return ReadSkinUnlockRules(*document, content::kSkinUnlocks.name);
}
