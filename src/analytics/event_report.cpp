/*
 * Puts the closing A/B tag on an event and hands it to the sink. The caller's set is used up on
 * the way: checked, extended, then moved into the event that both sink and trace read.
 */
#include "analytics/event_report.h"

#include "platform/log.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"

namespace event_report {

namespace {

constexpr const char* kTag = "ab_group";

// Remote texts ride on every event: each is cut to a short tag, at a character's start.
constexpr size_t kMaxAbText = 32;

std::string Short(std::string text) {
  if (text.size() <= kMaxAbText) return text;
  // The text is longer than 32 bytes here, so text[32] exists; a two-byte character at bytes 31
  // and 32 moves the cut back to 31.
  size_t end = kMaxAbText;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string AbTag() {
  const Ox_Stats& stats = Ox_Stats::Instance();
  return Short(stats.GetRemoteStr("ab_experiment", "default")) + ":" +
         Short(stats.GetRemoteStr("ab_group", "default"));
}

}  // namespace

void Deliver(const std::string& eventName, EventParams parameters) {
  if (parameters.broken() || !parameters.Add(kTag, AbTag())) {
    LogError("ANALYTICS", "event '" + eventName + "' is dropped: a parameter name came twice");
    return;
  }
  AnalyticsEvent event{eventName, std::move(parameters).TakeItems()};
  Service<AnalyticsSink>::Get().Append(event);
  if (Trace::enabled())
    Trace::Record("event", {{"name", event.name}, {"params", AnalyticsParamsJson(event)}});
}

}  // namespace event_report
