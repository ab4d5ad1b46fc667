#include "ads/ad_trace.h"

#include <cmath>

#include "platform/time.h"
#include "platform/trace.h"

namespace ad_trace {

void Record(const char* network, const char* format, const char* action, Json extra) {
  if (!Trace::enabled()) return;
  // Game time stands still while a full-screen ad is up; real time tells how long it was.
  const double real = std::round(Time::realtimeSinceStartup() * 1000.0) / 1000.0;
  Json fields = {{"network", network}, {"format", format}, {"action", action}, {"real", real}};
  fields.update(extra);
  Trace::Record("ad", std::move(fields));
}

}  // namespace ad_trace
