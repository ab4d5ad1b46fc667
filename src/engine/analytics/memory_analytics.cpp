/*
 * Copies each event with its game time into a growing list, and makes this sink the headless
 * default.
 */
#include "engine/analytics/memory_analytics.h"

#include "platform/time.h"

namespace engine {

void MemoryAnalytics::Append(const AnalyticsEvent& event) {
  events_.push_back({Time::time(), event});
}

}  // namespace engine

template <>
std::unique_ptr<AnalyticsSink> Service<AnalyticsSink>::NewHeadless() {
  return std::make_unique<engine::MemoryAnalytics>();
}
