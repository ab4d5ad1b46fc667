#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_verbose = false;

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t Utf8Length(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range, narrower after some leads
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  }
  if (length == 0 || text.size() < length || byte(1) < lo || byte(1) > hi) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// A message may quote a value from outside (a file, a server's answer): each log entry stays one
// line of valid UTF-8, with control characters and stray bytes written as escapes.
void AppendOneLine(std::string& line, std::string_view message) {
  static const char* kHex = "0123456789abcdef";
  while (!message.empty()) {
    const unsigned char c = static_cast<unsigned char>(message[0]);
    size_t length = c >= 0x80 ? Utf8Length(message) : 1;
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c < 0x20 || c == 0x7f || length == 0) {
      line.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
      length = 1;
    } else {
      line.append(message.substr(0, length));
    }
    message.remove_prefix(length);
  }
}

}  // namespace

void Log(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (level == LogLevel::Info && !g_verbose && !g_sink) return;
  std::string line;
  line.reserve(tag.size() + message.size() + 2);
  line.append(tag).append(": ");
  AppendOneLine(line, message);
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
