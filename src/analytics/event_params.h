// The parameter set of one analytics event: named values (int, float or text) in the order they
// were added, each name at most once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/analytics.h"

class EventParams {
 public:
  using Items = std::vector<std::pair<std::string, AnalyticsValue>>;

  /// Adds a parameter after the others. A name already in the set is a programming error: it
  /// asserts, refuses the entry and marks the set broken, so that its event is not reported.
  bool Add(std::string name, AnalyticsValue value);
  /// True once an entry was refused.
  bool broken() const { return broken_; }
  const Items& items() const { return items_; }
  Items TakeItems() && { return std::move(items_); }

 private:
  bool Has(const std::string& name) const;

  Items items_;
  bool broken_ = false;
};
