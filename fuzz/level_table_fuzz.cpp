// The level table (levels.json) on any bytes: a malformed table leaves the one there was, a good
// one replaces it; never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_quiet.h"
#include "road/level_file/road_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  RoadConfig config;
  config.m_levels = {Ox_Level{}};
  config.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "levels.json");
  for (int i = -1; i <= static_cast<int>(config.m_levels.size()); ++i) config.GetLevel(i);
  return 0;
}
