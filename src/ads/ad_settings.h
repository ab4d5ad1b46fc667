// The advertising settings a shipped build holds, from data/settings.json: the second network's
// app key and the mediation network's three ad unit ids.
#pragma once

#include <string>

struct AdSettings {
  std::string appKey;  // "ad_app_key": 8 hexadecimal digits
  // "mediation_interstitial_ad_unit_id", "mediation_rewarded_ad_unit_id",
  // "mediation_banner_ad_unit_id": 16 hexadecimal digits each
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
};

/// Reads the settings file. A missing file, key or a value not of its form is logged ("ADS")
/// with the file and the key; the value is then empty or as found, and the network refuses it.
AdSettings ReadAdSettings();
