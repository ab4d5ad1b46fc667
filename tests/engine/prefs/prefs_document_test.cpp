// The store as one JSON document (the browser's), and the one reader of stored values that it
// shares with the SQLite file: the same stored value reads the same on both.
#include "engine/prefs/prefs_document.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/sqlite_prefs_store.h"
#include "support/temp_dir.h"

namespace {

using engine::PrefValue;

TEST(PrefsDocument, ValuesRoundTripWithTheirKinds) {
  const engine::PrefValues values = {
      {"curr_level", 7},
      {"int_min", std::numeric_limits<int32_t>::min()},
      {"int_max", std::numeric_limits<int32_t>::max()},
      {"Money", 0.32f},
      {"float_max", std::numeric_limits<float>::max()},
      {"first_start_day", std::string("Tuesday, 23 December 2025")},
      {"unicode \"quoted\"", std::string("Ünïcødé ✓\n\t")},
  };
  Result<engine::PrefsDocument> read =
      engine::ReadPrefsDocument(engine::PrefsDocumentText(values), "doc");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read->values, values);
  EXPECT_TRUE(read->unreadableKeys.empty());
}

// A value written by hand, or by another build, into either store: what it reads as.
TEST(PrefsDocument, TheSameStoredValueReadsTheSameInBothStores) {
  struct Case {
    const char* kind;  // the file's kind name; the document's is its first letter
    const char* value;
    std::optional<PrefValue> expected;
  };
  const Case cases[] = {
      {"int", "5", 5},
      {"int", "2147483647", std::numeric_limits<int32_t>::max()},
      {"int", "-2147483648", std::numeric_limits<int32_t>::min()},
      {"int", "4294967301", std::nullopt},  // would wrap to 5
      {"int", "2147483648", std::nullopt},
      {"int", "-2147483649", std::nullopt},
      {"int", "9223372036854775807", std::nullopt},
      {"int", "5.5", std::nullopt},
      {"int", "'5'", std::nullopt},
      {"float", "3", 3.0f},
      {"float", "0.25", 0.25f},
      {"float", "'0.25'", std::nullopt},
      {"string", "'text'", std::string("text")},
      {"string", "5", std::nullopt},
  };
  TempDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(engine::SqlitePrefsStore::Open(file).store);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.value);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string insert =
        std::string("INSERT OR REPLACE INTO prefs VALUES ('k', '") + c.kind + "', " + c.value + ")";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto opened = engine::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.store->Get("k"), c.expected) << "file";

    std::string json = c.value;
    if (json.front() == '\'') json = '"' + json.substr(1, json.size() - 2) + '"';
    Result<engine::PrefsDocument> read = engine::ReadPrefsDocument(
        R"({"k": [")" + std::string(1, c.kind[0]) + "\", " + json + "]}", "doc");
    ASSERT_TRUE(read) << read.error;
    const auto it = read->values.find("k");
    EXPECT_EQ(it == read->values.end() ? std::nullopt : std::optional(it->second), c.expected)
        << "document";
    EXPECT_EQ(read->unreadableKeys.size(), c.expected ? 0u : 1u);
  }
}

// A document of more values than any player's store is refused before the parse (60,000 took
// seconds to start); one at the bound is read.
TEST(PrefsDocument, ADocumentOfTooManyValuesIsRefusedBeforeTheParse) {
  for (size_t count :
       {engine::kMaxPrefsDocumentKeys, engine::kMaxPrefsDocumentKeys + 1, size_t{60000}}) {
    engine::PrefValues values;
    for (size_t i = 0; i < count; ++i) values.emplace("k" + std::to_string(i), 1);
    Result<engine::PrefsDocument> read =
        engine::ReadPrefsDocument(engine::PrefsDocumentText(values), "doc");
    EXPECT_EQ(bool(read), count <= engine::kMaxPrefsDocumentKeys) << count;
    if (!read) {
      EXPECT_NE(read.error.find("more than 10000 values"), std::string::npos) << read.error;
    }
  }
}

TEST(PrefsDocument, ADocumentThatIsNoObjectIsRefused) {
  for (const char* text : {"", "[1]", "{\"k\": [\"i\", 1]", "\"text\"", "{\"k\": [\"i\", [1]]}"})
    EXPECT_FALSE(engine::ReadPrefsDocument(text, "doc")) << text;
  // Entries of an unknown shape read as absent; the rest still count.
  Result<engine::PrefsDocument> read =
      engine::ReadPrefsDocument(R"({"a": 5, "b": ["x", 1], "c": ["i"], "d": ["i", 2]})", "doc");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->values, (engine::PrefValues{{"d", 2}}));
  EXPECT_EQ(read->unreadableKeys.size(), 3u);
}

}  // namespace
