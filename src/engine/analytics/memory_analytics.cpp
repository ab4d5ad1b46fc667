#include "engine/analytics/memory_analytics.h"

#include "platform/time.h"

namespace engine {

void MemoryAnalytics::Append(const AnalyticsEvent& event) {
  events_.push_back({Time::time(), event});
}

}  // namespace engine

template <>
AnalyticsSink& Service<AnalyticsSink>::Headless() {
  static engine::MemoryAnalytics headless;
  return headless;
}
