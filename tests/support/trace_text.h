// A trace file as text for comparing runs: what differs between two equal runs (the wall-clock
// time) is left out.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The lines of the trace at `file` without their "wall_seconds" fields.
inline std::string TraceWithoutWallClock(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string out = text.str();
  const std::string field = ",\"wall_seconds\":";
  for (size_t at = out.find(field); at != std::string::npos; at = out.find(field, at))
    out.erase(at, out.find_first_of(",}", at + field.size()) - at);
  return out;
}
