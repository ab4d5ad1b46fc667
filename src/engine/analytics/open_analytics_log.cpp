// The desktop's analytics log: a file in the player's data directory.
#include "engine/analytics/jsonl_analytics.h"

namespace engine {

std::unique_ptr<AnalyticsSink> OpenAnalyticsLog() {
  return std::make_unique<JsonlAnalytics>();
}

}  // namespace engine
