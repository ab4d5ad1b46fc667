/*
 * Joins tag and message into one line for the installed sink, or for stderr when there is none.
 * One mutex guards the sink and the verbose flag.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_verbose = false;
}  // namespace

void Log(LogLevel level, std::string_view tag, std::string_view message) {
  // Held while the sink runs, so a sink must not call Log or SetLogSink: the mutex isn't
  // recursive.
  std::lock_guard lock(g_mutex);
  if (level == LogLevel::Info && !g_verbose && !g_sink) return;
  std::string line;
  line.reserve(tag.size() + message.size() + 2);
  line.append(tag).append(": ").append(message);
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  return std::exchange(g_sink, std::move(sink));
}

void SetLogVerbose(bool verbose) {
  std::lock_guard lock(g_mutex);
  g_verbose = verbose;
}
