// Analytics kept in memory: each event with its game time, in order. Headless runs and tests.
#pragma once

#include <vector>

#include "platform/analytics.h"

namespace engine {

class MemoryAnalytics : public AnalyticsSink {
 public:
  struct Entry {
    float t;  // game time of the append
    AnalyticsEvent event;
  };

  void Append(const AnalyticsEvent& event) override;
  const std::vector<Entry>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Entry> events_;
};

}  // namespace engine
