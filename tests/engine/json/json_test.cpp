// JSON: located parse errors, plain records with defaults, content files by name.
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/content_files.h"
#include "platform/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A record shaped like the level table's, with a field of every kind the reader knows.
struct TestLevel {
  // These initial values are what a field keeps when its key is missing or null, so a read of "{}"
  // must equal TestLevel{}.
  int numCars = 6;
  int numSegments = 3;
  float carSpeed = 2.0f;
  double weight = 0.5;
  bool locked = false;
  std::string name = "level";
  std::vector<int> listParts;
  // Memberwise and exact, floats included: the round trip passes only if each number comes back
  // bit for bit.
  friend bool operator==(const TestLevel&, const TestLevel&) = default;
};

// Pairs each JSON key with the member it fills. The order of the calls is also the order of the
// keys in the dumped text, which the round-trip test checks.
template <class Fields>
void JsonFields(Fields& f, TestLevel& r) {
  f("numCars", r.numCars);
  f("numSegments", r.numSegments);
  f("carSpeed", r.carSpeed);
  f("weight", r.weight);
  f("locked", r.locked);
  f("name", r.name);
  f("listParts", r.listParts);
}

struct TestTable {
  std::vector<TestLevel> levels;
  friend bool operator==(const TestTable&, const TestTable&) = default;
};

template <class Fields>
void JsonFields(Fields& f, TestTable& r) {
  f("levels", r.levels);
}

TestLevel WithCars(int numCars) {
  TestLevel level;
  level.numCars = numCars;
  return level;
}

// Parses, then converts. A syntax error is passed on unchanged, while a field of the wrong kind
// fails in FromJson, so callers see either failure through the one error string.
Result<TestTable> ReadTable(std::string_view text) {
  Result<Json> json = ParseJson(text, "levels.json");
  if (!json) return Result<TestTable>::Fail(json.error);
  return FromJson<TestTable>(*json, "levels.json");
}

TEST(Json, MalformedTextNamesTheFileLineAndColumn) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Lines and columns count from 1 and point at the offending character. In the second case the
  // third line has two spaces, "b" in quotes, a colon and a space, so the stray comma is column 8.
  // Text that ends early is reported one past its end: 12 characters give column 13.
  const Case cases[] = {
      {"", "levels.json:1:1: "},
      {"{\n  \"a\": 1,\n  \"b\": ,\n}", "levels.json:3:8: "},
      {"{\"levels\": [", "levels.json:1:13: "},
      {"[1, 2,]", "levels.json:1:7: "},
      {"{\"ü\": x}", "levels.json:1:7: "},  // columns count characters, not bytes
      {"{}\n\n  }", "levels.json:3:3: "},
  };
  for (const Case& c : cases) {
    Result<Json> parsed = ParseJson(c.text, "levels.json");
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_TRUE(parsed.error.starts_with(c.where)) << parsed.error;
    // The JSON library's own exception prefix must not reach the message.
    EXPECT_EQ(parsed.error.find("json.exception"), std::string::npos) << parsed.error;
  }
  // Well-formed text whose number is too large for a double. The message has the file name
  // followed directly by a space, with no line or column.
  Result<Json> overflow = ParseJson("[1e999]", "levels.json");
  ASSERT_FALSE(overflow);
  EXPECT_TRUE(overflow.error.starts_with("levels.json: ")) << overflow.error;
}

TEST(Json, RecordsRoundTripWithFieldsInOrderAndShortFloats) {
  TestTable table;
  // The all-defaults record goes first, so the searches for key order and for "numCars": 6 below
  // land in it.
  table.levels.push_back({});
  table.levels.push_back({.numCars = 9,
                          .carSpeed = 0.1f,
                          .weight = 1e-3,
                          .locked = true,
                          .name = "Ünïcødé",
                          .listParts = {3, -1, 0}});
  std::string text = DumpJson(ToJson(table), true);
  // 0.1f widened to double would print as 0.10000000149011612; the dump must use the shortest form
  // that still reads back as the same float.
  EXPECT_NE(text.find("\"carSpeed\": 0.1,"), std::string::npos) << text;
  EXPECT_LT(text.find("numCars"), text.find("numSegments"));
  EXPECT_LT(text.find("numSegments"), text.find("carSpeed"));
  // Six spaces are three levels of two: the table, its array and the record.
  EXPECT_NE(text.find("\n      \"numCars\": 6,\n"), std::string::npos) << text;

  Result<TestTable> back = ReadTable(text);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back, table);
}

TEST(Json, MissingOrNullFieldsKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  Result<TestTable> table = ReadTable(
      R"({"levels": [{"numCars": 9, "colour": "red"}, {}, {"name": null, "listParts": null}],
          "version": 2})");
  ASSERT_TRUE(table) << table.error;
  ASSERT_EQ(table->levels.size(), 3u);
  EXPECT_EQ(table->levels[0], WithCars(9));
  EXPECT_EQ(table->levels[1], TestLevel{});
  EXPECT_EQ(table->levels[2], TestLevel{});
  EXPECT_EQ(ReadTable("{}")->levels.size(), 0u);
  // A number written with a fraction part of zero still counts as an integer; 2.5 is refused in
  // the next test.
  EXPECT_EQ(ReadTable(R"({"levels": [{"numCars": 4.0}]})")->levels[0].numCars, 4);
}

TEST(Json, FieldOfTheWrongKindFailsTheReadNamingItsPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Paths use zero-based array indexes, and a fault at the root has no path at all. 3000000000 is
  // over the int limit of 2147483647, and 1e300 fits a double but not a float. Nothing is coerced:
  // 1 is no boolean and 7 is no string.
  const Case cases[] = {
      {R"({"levels": [{"numCars": "six"}]})",
       "levels.json: /levels/0/numCars: expected an integer, found string"},
      {R"({"levels": [{}, {"numCars": 2.5}]})",
       "levels.json: /levels/1/numCars: expected an integer, found number"},
      {R"({"levels": [{"numCars": 3000000000}]})",
       "levels.json: /levels/0/numCars: integer 3000000000 out of range"},
      {R"({"levels": [{"carSpeed": 1e300}]})", "levels.json: /levels/0/carSpeed: number"},
      {R"({"levels": [{"carSpeed": "fast"}]})",
       "levels.json: /levels/0/carSpeed: expected a number, found string"},
      {R"({"levels": [{"locked": 1}]})",
       "levels.json: /levels/0/locked: expected a boolean, found number"},
      {R"({"levels": [{"name": 7}]})",
       "levels.json: /levels/0/name: expected a string, found number"},
      {R"({"levels": [{"listParts": [1, "x"]}]})",
       "levels.json: /levels/0/listParts/1: expected an integer, found string"},
      {R"({"levels": {}})", "levels.json: /levels: expected an array, found object"},
      {R"({"levels": [7]})", "levels.json: /levels/0: expected an object, found number"},
      {"[]", "levels.json: expected an object, found array"},
  };
  for (const Case& c : cases) {
    Result<TestTable> table = ReadTable(c.text);
    ASSERT_FALSE(table) << c.text;
    EXPECT_TRUE(table.error.starts_with(c.error)) << table.error;
  }
}

TEST(Json, DumpNeverThrowsOnInvalidUtf8) {
  // The bytes 0xff and 0xfe never occur in UTF-8. Only the key is checked, so how the bad value is
  // written stays open.
  Json bad = {{"name", std::string("\xff\xfe")}};
  EXPECT_NE(DumpJson(bad).find("name"), std::string::npos);
}

// Points the content lookup at an empty temporary folder for each test. The variable is
// process-wide, so TearDown clears it while content_ still exists.
class JsonContent : public ::testing::Test {
 protected:
  void SetUp() override { setenv("RINGFALL_CONTENT_DIR", content_.path().c_str(), 1); }
  void TearDown() override { unsetenv("RINGFALL_CONTENT_DIR"); }
  TempDir content_;
};

TEST_F(JsonContent, ContentFilesAreLoadedByName) {
  Json table = ToJson(TestTable{.levels = {WithCars(2)}});
  ASSERT_TRUE(SaveJsonFile(content_ / "levels.json", table));
  Result<Json> loaded = LoadContent(content::kLevels);
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(*loaded, table);

  // An absent file sets notFound, which lets a caller tell it from a file that exists but cannot
  // be used.
  Result<Json> missing = LoadContent({"nothing_here.json", "a test", ContentPolicy::Stop});
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.notFound);
}

TEST_F(JsonContent, MalformedResourceNamesItsFileAndPlace) {
  std::ofstream(content_ / "levels.json") << "{\n  \"levels\": [\n    {\"numCars\": 6,}\n  ]\n}\n";
  Result<Json> loaded = LoadContent(content::kLevels);
  ASSERT_FALSE(loaded);
  EXPECT_FALSE(loaded.notFound);
  // Four spaces, the brace, the quoted key, colon, space, 6 and comma fill 18 columns, so the
  // closing brace is at 19. The prefix is the full path, not just the content name.
  EXPECT_TRUE(loaded.error.starts_with((content_ / "levels.json").string() + ":3:19: "))
      << loaded.error;
}

TEST_F(JsonContent, NamesThatWouldLeaveTheContentFolderAreRefused) {
  TempDir outside;
  // The file exists and is valid JSON, so a failed load can only come from the refusal and not
  // from a missing or broken file.
  std::ofstream(outside / "secret.json") << "{}";
  fs::path escape = fs::relative(outside / "secret.json", content_.path());
  LogCapture log;
  // One name climbs out by a relative path, the other is absolute. Each must fail without notFound
  // and log one refusal, hence the two matches below.
  for (const std::string& name : {escape.string(), (outside / "secret.json").string()}) {
    Result<Json> loaded = LoadContent({name, "a test", ContentPolicy::Stop});
    EXPECT_FALSE(loaded) << name;
    EXPECT_FALSE(loaded.notFound) << name;
  }
  EXPECT_EQ(log.Matching("FILES: refusing").size(), 2u);
}

}  // namespace
