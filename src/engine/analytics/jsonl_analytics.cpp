/*
 * Appends analytics events to a local file, one JSON line each, and starts a new part when the
 * file would grow too large. The constructor measures what an earlier run left, and from then on
 * Append keeps the byte count itself. Append returns nothing, so the log is the only place a
 * failure shows.
 */
#include "engine/analytics/jsonl_analytics.h"

#include <cmath>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

std::filesystem::path JsonlAnalytics::DefaultFile() {
  return Files::DataPath("analytics.jsonl").value_or(std::filesystem::path());
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {
  std::error_code ec;
  if (!file_.empty()) bytes_ = std::filesystem::file_size(file_, ec);
  // For a file that does not exist yet, file_size sets the error and returns the largest value,
  // which would force a rotation on the first event.
  if (ec) bytes_ = 0;
}

std::filesystem::path JsonlAnalytics::previousFile() const {
  std::filesystem::path previous = file_;
  previous.replace_extension(".1.jsonl");
  return previous;
}

std::string JsonlAnalytics::Line(const AnalyticsEvent& event) {
  Json line = Json::object();
  // Milliseconds are enough to order events, and keep the lines short.
  line["t"] = std::round(static_cast<double>(Time::time()) * 1000.0) / 1000.0;
  line["name"] = event.name;
  line["params"] = AnalyticsParamsJson(event);
  return DumpJson(line) + "\n";
}

void JsonlAnalytics::Append(const AnalyticsEvent& event) {
  if (file_.empty()) {
    if (!std::exchange(failing_, true))
      LogWarning("ANALYTICS", "there is no data folder; events are not kept");
    return;
  }
  const std::string text = Line(event);
  // The log keeps its last two parts: this one and the one before.
  if (bytes_ > 0 && bytes_ + text.size() > rotateBytes_) {
    // With a limit of 100, 90 bytes held and a 20-byte line, 110 is too many, so the file is
    // renamed first. An empty part takes even a line above the limit.
    std::error_code ec;
    std::filesystem::rename(file_, previousFile(), ec);
    bytes_ = 0;
  }
  std::string why;
  const bool written = Files::AppendTextFile(file_, text, &why);
  if (written) bytes_ += text.size();
  if (!written && !failing_)
    LogError("ANALYTICS", "cannot append to " + file_.string() + " (" + why +
                              "); events are not kept until it works again");
  failing_ = !written;
}

}  // namespace engine
