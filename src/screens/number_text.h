// Numbers as the windows print them.
#pragma once

#include <charconv>
#include <string>

/// The shortest text that reads back as `value`: 0.04 gives "0.04", 20 gives "20".
inline std::string GeneralText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
