/*
 * Each request becomes one string, a word with an optional detail after a space.
 */
#include "engine/ads/offline_ad_network.h"

namespace engine {

void OfflineAdNetwork::Record(std::string request, std::string_view detail) {
  if (!detail.empty()) request.append(" ").append(detail);
  requests_.push_back(std::move(request));
}

void OfflineAdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  std::string kinds;
  // Units keep the caller's order: interstitial and banner give "init interstitial,banner", an
  // empty list plain "init".
  for (AdUnit u : units) kinds.append(kinds.empty() ? "" : ",").append(AdUnitName(u));
  Record("init", kinds);
}

void OfflineAdNetwork::LoadBanner(BannerSize, BannerPosition position) {
  Record("load_banner", position == BannerPosition::Bottom ? "bottom" : "top");
}

}  // namespace engine
