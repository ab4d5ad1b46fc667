// A content folder of a scenario's own, so tuning data/ never moves the crash or the finish a
// scenario is written for: the files that decide a run (roads, shapes, ball, skin rules, shop)
// come from tests/scenario/content/, everything else (looks, sounds, texts) from the shipped
// data/. Games started while it lives read it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/json.h"

class ScenarioContent {
 public:
  /// Builds the folder in `dir`. `roads`, when given, replaces the list of road settings
  /// (road.json's "settings") for a scenario that needs roads of its own.
  explicit ScenarioContent(const std::filesystem::path& dir, std::string_view roads = {}) {
    namespace fs = std::filesystem;
    const fs::path shipped = RINGFALL_DATA_DIR;
    const fs::path own = shipped.parent_path() / "tests" / "scenario" / "content";
    fs::create_directories(dir);
    for (const fs::path& from : {shipped, own})
      fs::copy(from, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    setenv("RINGFALL_CONTENT_DIR", dir.c_str(), 1);
    if (roads.empty()) return;
    Result<Json> road = LoadJsonFile(dir / "road.json");
    EXPECT_TRUE(road) << road.error;
    if (!road) return;
    (*road)["settings"] = Json::parse(roads);
    std::ofstream(dir / "road.json") << DumpJson(*road, true);
  }
  ~ScenarioContent() { unsetenv("RINGFALL_CONTENT_DIR"); }
  ScenarioContent(const ScenarioContent&) = delete;
  ScenarioContent& operator=(const ScenarioContent&) = delete;
};
