// Quality levels from data/quality.json: the shipped table, the level API built on it, and
// documents that are refused with their place.
#include <gtest/gtest.h>

#include "engine/render/quality_table.h"
#include "platform/render.h"

namespace {

// Pins the order of the shipped table: a higher index never means a lower resolution or fewer
// samples, though neighbours may be equal. Indices outside the table are accepted too.
TEST(QualityTableTest, TheShippedLevelsGoFromLowestToHighest) {
  const std::vector<engine::QualitySettings>& levels = engine::QualityLevels();
  ASSERT_GE(levels.size(), 2u);
  ASSERT_EQ(Quality::levelCount(), static_cast<int>(levels.size()));
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(Quality::levelName(static_cast<int>(i)), levels[i].name);
    if (i == 0) continue;
    EXPECT_GE(levels[i].resolutionScale, levels[i - 1].resolutionScale) << levels[i].name;
    EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples) << levels[i].name;
  }
  EXPECT_EQ(Quality::levelName(-1), "");
  // An index past the end gives the last level; comparing addresses shows it is that very entry
  // and not a copy.
  EXPECT_EQ(&engine::QualityLevelSettings(99), &levels.back());
}

// Each text is valid JSON that breaks one rule of the table. The error must begin with the
// document's name and hold the path of the offending value.
TEST(QualityTableTest, BrokenDocumentsAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* place;
  };
  const Case cases[] = {
      {R"({"levels": []})", "/levels: needs at least one level"},
      {R"({"levels": {}})", "/levels: expected an array"},
      {R"({"levels": [{"resolutionScale": 1}]})", "/levels/0: needs a name"},
      {R"({"levels": [{"name": "A"}, {"name": "A"}]})", "/levels/1: the name \"A\" repeats"},
      {R"({"levels": [{"name": "A", "resolutionScale": 0}]})", "/levels/0/resolutionScale"},
      {R"({"levels": [{"name": "A", "resolutionScale": 1.5}]})", "/levels/0/resolutionScale"},
      {R"({"levels": [{"name": "A", "msaaSamples": 3}]})", "/levels/0/msaaSamples"},
      {R"({"levels": [{"name": "A", "maxParticles": -1}]})", "/levels/0/maxParticles"},
  };
  for (const Case& c : cases) {
    Result<Json> json = ParseJson(c.text, "q.json");
    // Parsing must succeed here, so that the refusal below can come only from the level rules.
    ASSERT_TRUE(json) << c.text;
    auto levels = engine::ParseQualityLevels(*json, "q.json");
    ASSERT_FALSE(levels) << c.text;
    EXPECT_NE(levels.error.find(c.place), std::string::npos) << levels.error;
    EXPECT_EQ(levels.error.rfind("q.json", 0), 0u) << levels.error;
  }
}

}  // namespace
