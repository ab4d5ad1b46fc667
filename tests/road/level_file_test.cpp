// The level table: reading the "levels" resource at creation, writing it back with the
// development aid, lookups by index, and a broken file that leaves the table as it was.
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "road/level_file/road_config.h"
#include "road/level_file/road_parts.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace {

// These tests drive RoadConfig through a temporary content directory, which an environment
// variable makes the source of the "levels" resource. A test first writes levels.json if it needs
// one, then calls Create, which fills in the scene's table before activation lets the file replace
// it. The same directory receives what ToJSON writes, so a second config can read it back. Part
// lookups and the shipped table are checked with the same fixture.
class LevelFileTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setenv("RINGFALL_CONTENT_DIR", content_.path().c_str(), 1);
  }
  void TearDown() override {
    // The variable belongs to the whole process, so it is cleared here to keep later tests from
    // reading this test's directory.
    unsetenv("RINGFALL_CONTENT_DIR");
    EngineFixture::TearDown();
  }
  /// A RoadConfig created as the scene creates it, with `configured` set in the scene.
  RoadConfig* Create(std::vector<Ox_Level> configured = {}) {
    GameObject* obj = CreateObject("RoadConfig");
    // The object stays inactive until its table is filled in. The resource is read on activation,
    // so whatever the file holds lands on top of the scene's values and not underneath them.
    obj->SetActive(false);
    auto* config = obj->AddComponent<RoadConfig>();
    config->m_levels = std::move(configured);
    obj->SetActive(true);
    return config;
  }
  void WriteLevels(const std::string& text) {
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(Files::WriteTextFile(content_ / "levels.json", text));
  }

  TempDir content_;
};

TEST_F(LevelFileTest, OneRecordInTheResourceMakesATableOfOneLevel) {
  WriteLevels(R"({"levels": [{"numCars": 9, "carSpeed": 3.5, "listParts": [4, 1]}]})");
  // Two configured levels against one in the file show that the file replaces the table and is not
  // merged into it or appended.
  RoadConfig* config = Create({Ox_Level{}, Ox_Level{}});
  ASSERT_EQ(config->m_levels.size(), 1u);
  const Ox_Level level = *config->GetLevel(0);
  EXPECT_EQ(level.numCars, 9);
  EXPECT_FLOAT_EQ(level.carSpeed, 3.5f);
  EXPECT_EQ(level.listParts, (std::vector<int>{4, 1}));
  EXPECT_EQ(level.numSegments, 3) << "a field the text leaves out keeps its default";
  EXPECT_FLOAT_EQ(level.maxCarDistance, 5.0f);
  EXPECT_TRUE(level.listFinishParts.empty());
}

TEST_F(LevelFileTest, NoResourceOrAnEmptyOneKeepsTheScenesTable) {
  // No file has been written yet, so this is the missing resource; the empty file follows below.
  EXPECT_EQ(Create({Ox_Level{.numCars = 2}})->GetLevel(0)->numCars, 2);
  WriteLevels("");
  EXPECT_EQ(Create({Ox_Level{.numCars = 2}})->m_levels.size(), 1u);
}

TEST_F(LevelFileTest, GetLevelOutsideTheTableIsNone) {
  RoadConfig* config = Create({Ox_Level{}, Ox_Level{.numCars = 7}});
  EXPECT_FALSE(config->GetLevel(-1));
  // Index 2 is one past the end of a table of two.
  EXPECT_FALSE(config->GetLevel(2));
  EXPECT_EQ(config->GetLevel(1)->numCars, 7);
  EXPECT_FALSE(Create()->GetLevel(0)) << "an empty table";
}

struct BrokenCase {
  const char* text;
  const char* place;  // what the log line must name
};

TEST_F(LevelFileTest, ABrokenResourceIsLoggedWithItsPlaceAndChangesNothing) {
  // In turn: a trailing comma on the second line, hence ":2:"; a string where a number belongs; an
  // object where the array belongs; and a fraction among whole numbers, at index 1 of its list.
  // Syntax errors are placed by line, wrong types by the path to the value.
  for (const BrokenCase c :
       {BrokenCase{"{\"levels\": [\n  {\"numCars\": 3,}\n]}", "levels.json:2:"},
        BrokenCase{R"({"levels": [{"numCars": "six"}]})", "/levels/0/numCars"},
        BrokenCase{R"({"levels": {"numCars": 1}})", "/levels"},
        BrokenCase{R"({"levels": [{"listParts": [1, 2.5]}]})", "/levels/0/listParts/1"}}) {
    SCOPED_TRACE(c.text);
    WriteLevels(c.text);
    // The capture has to exist before Create, which is when the file is read and the error logged.
    LogCapture log;
    RoadConfig* config = Create({Ox_Level{.numCars = 2}});
    // The scene's single level with 2 cars must survive whole, even where part of the broken file
    // could have been read.
    ASSERT_EQ(config->m_levels.size(), 1u);
    EXPECT_EQ(config->m_levels[0].numCars, 2);
    ASSERT_EQ(log.Matching("LEVELS:").size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.place), std::string::npos) << log.lines()[0];
  }
}

TEST_F(LevelFileTest, TheDevelopmentAidWritesATableThatReadsBackTheSame) {
  RoadConfig* config = Create({Ox_Level{.numCars = 4, .carSpeed = 1.25f, .listParts = {2, 0}},
                               Ox_Level{.listFinishParts = {3}}});
  ASSERT_TRUE(config->ToJSON());
  Result<std::string> text = Files::ReadTextFile(content_ / "levels.json");
  ASSERT_TRUE(text);
  // Six spaces are three levels of two: the outer object, the levels array and the record.
  EXPECT_NE(text->find("\n      \"numCars\": 4,\n"), std::string::npos)
      << "pretty-printed, one field a line:\n"
      << *text;
  // This config starts with no levels of its own, so both records can only have come from the file
  // just written.
  RoadConfig* reread = Create();
  ASSERT_EQ(reread->m_levels.size(), 2u);
  EXPECT_EQ(reread->m_levels[0].numCars, 4);
  EXPECT_FLOAT_EQ(reread->m_levels[0].carSpeed, 1.25f);
  EXPECT_EQ(reread->m_levels[0].listParts, (std::vector<int>{2, 0}));
  EXPECT_EQ(reread->m_levels[1].listFinishParts, (std::vector<int>{3}));
}

TEST_F(LevelFileTest, PartLookupsAreClampedIntoTheirList) {
  auto* parts = CreateObject("Parts")->AddComponent<RoadParts>();
  for (int i = 0; i < 4; ++i)
    parts->m_listParts.push_back(CreateTemplate("part" + std::to_string(i)));
  // With four parts the valid indices are 0 to 3, so 99 becomes 3 and -5 becomes 0.
  EXPECT_EQ(parts->GetPart(99)->name(), "part3");
  EXPECT_EQ(parts->GetPart(-5)->name(), "part0");
  EXPECT_EQ(parts->GetPart(2)->name(), "part2");
  EXPECT_EQ(parts->GetFinishPart(0), nullptr) << "an empty list has no template";
}

TEST_F(LevelFileTest, TheShippedTableLoads) {
  // This overrides the temporary directory from SetUp, and TearDown clears it again.
  setenv("RINGFALL_CONTENT_DIR", RINGFALL_DATA_DIR, 1);
  LogCapture log;
  EXPECT_GE(Create()->m_levels.size(), 1u);
  EXPECT_TRUE(log.Matching("LEVELS:").empty());
}

// The game itself with a broken table among otherwise good content: it starts and plays.
class BrokenLevelFileGameTest : public GameFixture {};

TEST_F(BrokenLevelFileGameTest, GameStartsAndPlaysOnABrokenTable) {
  TempDir content;
  // All the shipped content is copied first, so that the level table is the only thing wrong when
  // the game starts.
  std::filesystem::copy(RINGFALL_DATA_DIR, content.path(),
                        std::filesystem::copy_options::recursive);
  // The text stops in the middle of a record, so it cannot be parsed at all.
  ASSERT_TRUE(Files::WriteTextFile(content / "levels.json", "{\"levels\": [ {\"numCars\": "));
  // This must come before StartGame, since the table is read while the scene is being created.
  setenv("RINGFALL_CONTENT_DIR", content.path().c_str(), 1);
  LogCapture log;
  StartGame();
  StepSeconds(0.3f);
  Press();
  StepSeconds(0.25f);
  // At least one figure broken shows that the road was built and that a press still makes the ball
  // descend.
  EXPECT_GT(game().m_numKilled, 0);
  EXPECT_EQ(log.Matching("LEVELS:").size(), 1u);
  unsetenv("RINGFALL_CONTENT_DIR");
}

}  // namespace
