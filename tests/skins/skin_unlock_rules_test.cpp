// Skin rules as content: entries that are not right are logged with their place and left out,
// and a missing or broken file leaves only the first skin, never a crash.
#include "skins/skin_unlock_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "skins/skin_unlock_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Parsed documents go straight to ReadSkinUnlockRules, and both the rules it returns and the lines
// it logs are checked, since a bad entry may cost only itself. The later test goes through
// SkinUnlockSys instead: an environment variable points the content at a temporary directory, and
// each relaunch makes the system read its file again.
TEST(SkinUnlockRules, EntriesThatAreNotRightAreLeftOutWithTheirPlace) {
  struct Case {
    const char* entry;
    const char* logged;  // null: kept
  };
  const Case cases[] = {
      {R"({"skin": 1, "counts": "best_scores", "target": 200, "text": "Score {0}/{1}"})", nullptr},
      {R"({"skin": 12, "text": "Use Random!"})", nullptr},
      {R"({"skin": 0, "counts": "best_scores", "target": 1})", "skin must be 1 or more"},
      {R"({"counts": "best_scores", "target": 1})", "skin must be 1 or more"},
      {R"({"skin": 2, "counts": "num_coins", "target": 5})", "unknown counter 'num_coins'"},
      {R"({"skin": 3, "counts": "sus_play_total", "target": 0})", "target must be 1 or more"},
      {R"({"skin": 4, "counts": "sus_play_total"})", "target must be 1 or more"},
      {R"({"skin": 5, "counts": "sus_play_total", "target": "ten"})",
       "/target: expected an integer"},
      {R"({"skin": 1, "counts": "sus_play_total", "target": 9})", "skin 1 already has a rule"},
      {R"("skin 6")", "expected an object"},
  };
  Json document = {{"rules", Json::array()}};
  // Entries keep their order, so an index in the table is also the index in the logged /rules/
  // place.
  for (const Case& c : cases) document["rules"].push_back(Json::parse(c.entry));

  LogCapture log;
  const SkinUnlockRules rules = ReadSkinUnlockRules(document, "skins.json");
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules.at(1).counter, SkinCounter::BestScores);
  // The target is 200 from entry 0 and not 9 from entry 8: the first rule for a skin wins.
  EXPECT_EQ(rules.at(1).target, 200);
  EXPECT_EQ(rules.at(1).text, "Score {0}/{1}");
  // An entry without "counts" is valid and needs no target.
  EXPECT_EQ(rules.at(12).counter, SkinCounter::None);
  EXPECT_EQ(rules.at(12).text, "Use Random!");
  size_t logged = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Kept entries advance only i, not the log position, so the first captured line belongs to
    // entry 2 and must name /rules/2.
    if (!cases[i].logged) continue;
    const std::string place = "SKINS: skins.json: /rules/" + std::to_string(i);
    ASSERT_LT(logged, log.lines().size()) << place;
    const std::string& line = log.lines()[logged++];
    EXPECT_TRUE(line.starts_with(place)) << line;
    EXPECT_NE(line.find(cases[i].logged), std::string::npos) << line;
  }
  // No line may be left over, which also shows that the kept entries logged nothing.
  EXPECT_EQ(log.lines().size(), logged);
}

TEST(SkinUnlockRules, ADocumentWithoutAListGivesNoRules) {
  // The list is absent, then an object, then looked for in a document that is itself an array; all
  // three give the same message.
  for (const char* text : {R"({})", R"({"rules": {"skin": 1}})", R"([])"}) {
    LogCapture log;
    EXPECT_TRUE(ReadSkinUnlockRules(Json::parse(text), "skins.json").empty()) << text;
    EXPECT_EQ(log.Matching("SKINS: skins.json: /rules: expected an array").size(), 1u) << text;
  }
}

// Without its rules file the game still runs: the first skin is there, the others are locked.
class SkinUnlockContentTest : public SkinUnlockFixture {
 protected:
  void SetUp() override {
    // This comes before the base SetUp so that no instance can be built from the shipped content.
    // TearDown goes the opposite way round.
    setenv("RINGFALL_CONTENT_DIR", content_.path().c_str(), 1);
    SkinUnlockFixture::SetUp();
  }
  void TearDown() override {
    SkinUnlockFixture::TearDown();
    unsetenv("RINGFALL_CONTENT_DIR");
  }
  TempDir content_;
};

TEST_F(SkinUnlockContentTest, AMissingOrBrokenFileLeavesOnlyTheFirstSkin) {
  const std::string file = (content_ / "skin_unlocks.json").string();
  struct Case {
    const char* text;  // null: no file
    std::string logged;
  };
  const Case cases[] = {
      {nullptr, "SKINS: cannot open " + file},
      {"{\"rules\": [\n  {\"skin\": 1,}\n]}", "SKINS: " + file + ":2:"},
  };
  // With a score this high, zero progress for skin 1 points to a missing rule and not to a poor
  // result.
  stats().SetParam("best_scores", 5000);
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // relaunch reads it.
    if (c.text) std::ofstream(file) << c.text;
    LogCapture log;
    RelaunchGame();
    EXPECT_EQ(sus().GetItemProgress(0), 1.0f) << c.logged;
    EXPECT_EQ(sus().GetItemProgress(1), 0.0f) << c.logged;
    EXPECT_EQ(sus().GetItemProgressTxt(1), "") << c.logged;
    // Three queries give a single line, so the file is not read again for each query.
    ASSERT_EQ(log.lines().size(), 1u) << c.logged;
    EXPECT_TRUE(log.lines()[0].starts_with(c.logged)) << log.lines()[0];
  }
}

}  // namespace
