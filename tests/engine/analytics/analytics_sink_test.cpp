// The analytics log file: one well-formed JSON line per event, fields and parameters in order,
// and a write failure reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/analytics/jsonl_analytics.h"
#include "platform/files.h"
#include "platform/json.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using AnalyticsSinkTest = EngineFixture;

// getline takes off the line ends and yields no extra entry for a final newline, so the count
// equals the number of events written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(AnalyticsSinkTest, AppendsOneJsonLinePerEventToTheDataDirectory) {
  engine::JsonlAnalytics sink;
  EXPECT_EQ(sink.file(), dataDir_.path() / "analytics.jsonl");

  StepSeconds(0.5f);
  sink.Append({"level_finish",
               {{"level", 7},
                {"result", std::string("lose")},
                {"skin", 3},
                {"ab_group", std::string("default:default")}}});
  StepSeconds(0.25f);
  // The text holds quotes, a line break and a two-byte UTF-8 character. The break has to be
  // escaped, or this event would take up two lines of the file.
  sink.Append({"odd", {{"f", 0.1f}, {"text", std::string("say \"hi\"\n\xc3\xa9")}}});

  const std::vector<std::string> lines = Lines(sink.file());
  ASSERT_EQ(lines.size(), 2u);
  // Comparing the raw text also fixes the order of the fields and parameters, which comparing
  // parsed JSON would not.
  EXPECT_EQ(lines[0],
            R"({"t":0.5,"name":"level_finish","params":{"level":7,"result":"lose","skin":3,)"
            R"("ab_group":"default:default"}})");
  Result<Json> second = ParseJson(lines[1], "line 2");
  ASSERT_TRUE(second) << second.error;
  EXPECT_EQ((*second)["t"], 0.75);
  EXPECT_EQ((*second)["params"]["f"].get<float>(), 0.1f);
  EXPECT_EQ((*second)["params"]["text"], "say \"hi\"\n\xc3\xa9");
  // The comma is part of the check: 0.1f widened to double prints as 0.10000000149..., which would
  // not match.
  EXPECT_NE(lines[1].find("\"f\":0.1,"), std::string::npos) << "floats in their short form";
}

TEST_F(AnalyticsSinkTest, AFileThatCannotBeWrittenIsReportedOnce) {
  // A regular file stands where the log's folder should be, so opening the log fails on each
  // append.
  ASSERT_TRUE(Files::WriteTextFile(dataDir_ / "blocker", "a file, not a folder"));
  engine::JsonlAnalytics sink(dataDir_ / "blocker" / "analytics.jsonl");
  LogCapture log;
  sink.Append({"a", {}});
  sink.Append({"b", {}});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Matching("ANALYTICS:").size(), 1u);
}

// The log keeps its last two parts, so it never grows much past twice the bound.
TEST_F(AnalyticsSinkTest, TheLogRotatesAtItsSizeAndKeepsTwoParts) {
  // A line is about 50 bytes, so 100 events come to some 5000 and the log rotates several times. A
  // sink that kept every part would leave more than the two files counted below.
  engine::JsonlAnalytics sink(dataDir_ / "analytics.jsonl", 1000);
  for (int i = 0; i < 100; ++i) sink.Append({"level_start", {{"level", i}}});
  EXPECT_LE(std::filesystem::file_size(sink.file()), 1000u);
  EXPECT_LE(std::filesystem::file_size(sink.previousFile()), 1000u);
  EXPECT_EQ(sink.previousFile(), dataDir_ / "analytics.1.jsonl");
  const std::vector<std::string> last = Lines(sink.file());
  ASSERT_FALSE(last.empty());
  // The newest event is in the current file, so rotation makes room before a line is written and
  // does not lose it.
  EXPECT_NE(last.back().find("\"level\":99"), std::string::npos) << last.back();
  int parts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir_.path()))
    parts += entry.path().filename().string().starts_with("analytics");
  EXPECT_EQ(parts, 2);
}

TEST_F(AnalyticsSinkTest, WithoutADataFolderNothingIsWrittenHere) {
  TempDir cwd;
  const std::filesystem::path before = std::filesystem::current_path();
  // A bare file name would resolve against the working directory, so an empty one is used to catch
  // a stray log. The setting is process-wide and is put back before the checks, so a failure
  // cannot leave it changed for later tests.
  std::filesystem::current_path(cwd.path());
  LogCapture log;
  engine::JsonlAnalytics sink{std::filesystem::path()};
  sink.Append({"a", {}});
  sink.Append({"b", {}});
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
  EXPECT_EQ(log.Matching("no data folder").size(), 1u);
}

}  // namespace
