/*
 * Loads the settings document and takes four identifiers from it, each checked on its own, so one
 * bad entry leaves the other three intact. Problems are logged, not raised: the caller always
 * receives a struct.
 */
#include "ads/ad_settings.h"

#include <cctype>

#include "platform/content_files.h"
#include "platform/log.h"

namespace {

// With 8 digits asked for, "12ab34CD" passes, "12ab" fails on length and "12ab34xy" at the x.
bool IsHex(const std::string& text, size_t digits) {
  if (text.size() != digits) return false;
  // Unsigned, because std::isxdigit is undefined for the negative values a plain char may hold.
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}

std::string Read(const Json& settings, const char* key, size_t digits) {
  const auto it = settings.find(key);
  if (it == settings.end() || !it->is_string()) {
    LogWarning("ADS", std::string("settings.json: \"") + key + "\" is missing or not a text");
    return {};
  }
  std::string value = it->get<std::string>();
  if (!IsHex(value, digits))
    LogWarning("ADS", std::string("settings.json: \"") + key + "\" must be " +
                          std::to_string(digits) + " hexadecimal digits");
  return value;
}

}  // namespace

AdSettings ReadAdSettings() {
  Result<Json> settings = LoadContent(content::kSettings);
  if (!settings || !settings->is_object()) {
    WarnContent("ADS", content::kSettings,
                settings ? "settings.json is not an object" : settings.error);
    return {};
  }
  return {.appKey = Read(*settings, "ad_app_key", 8),
          .interstitialAdUnitId = Read(*settings, "mediation_interstitial_ad_unit_id", 16),
          .rewardedAdUnitId = Read(*settings, "mediation_rewarded_ad_unit_id", 16),
          .bannerAdUnitId = Read(*settings, "mediation_banner_ad_unit_id", 16)};
}
