// The analytics sink of the game: every event becomes one JSON line of a local log file,
// {"t": 12.34, "name": "level_finish", "params": {"level": 7, ...}}, for our own analysis.
// Nothing leaves the device.
#pragma once

#include <filesystem>

#include "platform/analytics.h"

namespace engine {

class JsonlAnalytics : public AnalyticsSink {
 public:
  /// analytics.jsonl in the player's data directory.
  static std::filesystem::path DefaultFile();

  /// Appends to `file`, created with its folders on the first event.
  explicit JsonlAnalytics(std::filesystem::path file = DefaultFile());

  /// One line: "t" (game time, to the millisecond), "name", "params" in the order assembled.
  /// A failed write is logged once until writing works again; the event is then lost.
  void Append(const AnalyticsEvent& event) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool failing_ = false;
};

}  // namespace engine
