// Collects the log lines written while it lives, and puts the previous sink back afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

class LogCapture {
 public:
  LogCapture() {
    previous_ = SetLogSink([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) lines_.push_back(line);
    });
  }
  ~LogCapture() { SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Warnings and errors, each "TAG: message".
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  /// The lines that contain `text`.
  std::vector<std::string> Matching(std::string_view text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_)
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};
