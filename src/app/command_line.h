// The command line of ringfall: a stable contract that tests and tools rely on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace app {

enum class AdsMode { Fill, NoFill, Offline };

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the platform's data directory
  std::optional<int> seed;
  std::optional<int> level;
  std::string scriptFile;
  std::string traceFile;
  bool autoplay = false;
  std::optional<float> seconds;
  std::optional<int> frames;
  std::string remoteSettings;  // URL or file
  std::string screenshotFile;
  AdsMode ads = AdsMode::Fill;
  /// The calendar's start; none: the real local date and time.
  std::optional<LocalDateTime> date;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
