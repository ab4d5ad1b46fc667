// The analytics sink of the game: every event becomes one JSON line of a local log file,
// {"t": 12.34, "name": "level_finish", "params": {"level": 7, ...}}, for our own analysis.
// Nothing leaves the device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics.h"

namespace engine {

/// The player's analytics log where the platform keeps it: analytics.jsonl in the data
/// directory on the desktop, the page's storage in a browser (the latest lines). Set the data
/// directory first.
std::unique_ptr<AnalyticsSink> OpenAnalyticsLog();

class JsonlAnalytics : public AnalyticsSink {
 public:
  /// analytics.jsonl in the player's data directory; empty when there is no data directory.
  static std::filesystem::path DefaultFile();
  /// Size at which the log starts a new part.
  static constexpr uintmax_t kRotateBytes = 4u << 20;

  /// Appends to `file`, created with its folders on the first event. Once the file would pass
  /// `rotateBytes`, it becomes previousFile() (replacing the one before) and a new one starts,
  /// so the log never holds much more than twice that. An empty `file` keeps nothing.
  explicit JsonlAnalytics(std::filesystem::path file = DefaultFile(),
                          uintmax_t rotateBytes = kRotateBytes);

  /// The line of `event`, newline included: "t" (game time, to the millisecond), "name",
  /// "params" in the order assembled.
  static std::string Line(const AnalyticsEvent& event);

  /// Appends the event's line. A failed write is logged once until writing works again; the
  /// event is then lost.
  void Append(const AnalyticsEvent& event) override;
  const std::filesystem::path& file() const { return file_; }
  /// The part before the current one: analytics.1.jsonl beside it.
  std::filesystem::path previousFile() const;

 private:
  std::filesystem::path file_;
  uintmax_t rotateBytes_;
  uintmax_t bytes_ = 0;  // of the current part
  bool failing_ = false;
};

}  // namespace engine
