// Engine log: one line per call, tagged with the subsystem ("PREFS: file moved aside").
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

/// Writes "TAG: message" to the log sink (stderr unless replaced). Main thread or any thread.
void Log(LogLevel level, std::string_view tag, std::string_view message);
inline void LogInfo(std::string_view tag, std::string_view m) {
  Log(LogLevel::Info, tag, m);
}
inline void LogWarning(std::string_view tag, std::string_view m) {
  Log(LogLevel::Warning, tag, m);
}
inline void LogError(std::string_view tag, std::string_view m) {
  Log(LogLevel::Error, tag, m);
}

/// Replaces the sink; an empty function restores stderr. Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string& line)>;
LogSink SetLogSink(LogSink sink);
/// Info lines are dropped unless verbose (errors and warnings always pass).
void SetLogVerbose(bool verbose);
