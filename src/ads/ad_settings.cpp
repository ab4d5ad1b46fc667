/*
 * Looks up each ad id in the content settings on its own, so one bad key costs a warning and
 * leaves the others intact; an unreadable or non-object document gives four empty ids after a
 * single warning.
 */
#include "ads/ad_settings.h"

#include <cctype>

#include "platform/json.h"
#include "platform/log.h"

namespace {

bool IsHex(const std::string& text, size_t digits) {
  if (text.size() != digits) return false;
  // isxdigit is undefined for negative values other than EOF, which a plain char may hold for
  // bytes above 0x7F.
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
  Result<Json> settings = LoadContentJson("settings");
  if (!settings || !settings->is_object()) {
    // The load's own error is added just when loading failed; a document that loaded as, say, an
    // array gets the first text.
    LogWarning("ADS", settings ? "settings.json is not an object: no ad settings"
                               : "no ad settings: " + settings.error);
    return {};
  }
  return {.appKey = Read(*settings, "ad_app_key", 8),
          .interstitialAdUnitId = Read(*settings, "mediation_interstitial_ad_unit_id", 16),
          .rewardedAdUnitId = Read(*settings, "mediation_rewarded_ad_unit_id", 16),
          .bannerAdUnitId = Read(*settings, "mediation_banner_ad_unit_id", 16)};
}
