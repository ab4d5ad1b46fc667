// Where assembled analytics events go. The game assembles them (name, parameters in order); the
// sink only appends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/json.h"
#include "platform/service.h"

using AnalyticsValue = std::variant<int32_t, float, std::string>;

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, AnalyticsValue>> params;  // in the order assembled
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  /// Appends the event stamped with the current game time. A failure to store it is logged by
  /// the sink, never reported to the game. Main thread; cost: one short write.
  virtual void Append(const AnalyticsEvent& event) = 0;
};

/// The parameters as one JSON object in the order assembled: integers and texts as they are,
/// floats as the shortest decimal that reads back as the same float. Shared by the sink's lines
/// and the trace. Cost: one allocation per parameter.
Json AnalyticsParamsJson(const AnalyticsEvent& event);

/// Headless: keeps the events in memory (engine/analytics/memory_analytics.h).
template <>
std::unique_ptr<AnalyticsSink> Service<AnalyticsSink>::NewHeadless();
