/*
 * Collects one event's parameters in order, comparing each new name with those already held.
 */
#include "analytics/event_params.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"

bool EventParams::Has(const std::string& name) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const auto& item) { return item.first == name; });
}

bool EventParams::Add(std::string name, AnalyticsValue value) {
  if (Has(name)) {
    LogError("ANALYTICS", "parameter '" + name + "' given twice in one event");
    assert(false && "an event's parameter names must be distinct");
    // With asserts compiled out, this flag still makes Deliver drop the event, as SendEvent
    // ignores the returned false.
    broken_ = true;
    return false;
  }
  items_.emplace_back(std::move(name), std::move(value));
  return true;
}
