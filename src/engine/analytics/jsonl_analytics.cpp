#include "engine/analytics/jsonl_analytics.h"

#include <cmath>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

std::filesystem::path JsonlAnalytics::DefaultFile() {
  return Files::DataDir() / "analytics.jsonl";
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

std::string JsonlAnalytics::Line(const AnalyticsEvent& event) {
  Json line = Json::object();
  // Milliseconds are enough to order events, and keep the lines short.
  line["t"] = std::round(static_cast<double>(Time::time()) * 1000.0) / 1000.0;
  line["name"] = event.name;
  line["params"] = AnalyticsParamsJson(event);
  return DumpJson(line) + "\n";
}

void JsonlAnalytics::Append(const AnalyticsEvent& event) {
  const bool written = Files::AppendTextFile(file_, Line(event));
  if (!written && !failing_)
    LogError("ANALYTICS", "cannot append to " + file_.string() + "; events are not kept");
  failing_ = !written;
}

}  // namespace engine
