#include "ads/ox_ads.h"

#include "platform/trace.h"

namespace {
void Note(const char* format, const char* action) {
  Trace::Record("ad", {{"network", "none"}, {"format", format}, {"action", action}});
}
}  // namespace

void Ox_ADs::Init(ADType, bool) {
  Note("all", "init");
}
void Ox_ADs::ShowBanner(bool) {
  Note("banner", "load");
}
bool Ox_ADs::ShowInterstitialAuto() {
  Note("interstitial", "fail");
  return false;
}
