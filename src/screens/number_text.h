// Numbers and filled-in texts as the windows print them.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

/// The shortest text that reads back as `value`: 0.04 gives "0.04", 20 gives "20".
inline std::string GeneralText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

/// `pattern` with its first "{0}" replaced by `value`; a pattern without one gets `value` at its
/// end, so a text file that lost the mark still shows the number.
inline std::string FillIn(std::string_view pattern, std::string_view value) {
  const size_t at = pattern.find("{0}");
  if (at == std::string_view::npos) return std::string(pattern) + std::string(value);
  std::string out(pattern.substr(0, at));
  out += value;
  out += pattern.substr(at + 3);
  return out;
}

/// `pattern` with each "{i}" replaced by the i-th of `values` (first occurrence each).
inline std::string FillIn(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out(pattern);
  int i = 0;
  for (const std::string& value : values) {
    std::string mark(1, '{');
    mark += std::to_string(i++);
    mark += '}';
    if (const size_t at = out.find(mark); at != std::string::npos)
      out.replace(at, mark.size(), value);
  }
  return out;
}
