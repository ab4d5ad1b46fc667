// The remote settings service against a server on loopback: answers 200, 304 with an ETag,
// 404, a malformed body and no answer at all; the cached copy; file sources. The game's frame
// (Poll) never waits, and every key read falls back to its default when nothing good came.
#include "engine/remote/fetched_remote_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/files/data_dir.h"
#include "engine/remote/remote_document.h"
#include "platform/files.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace {

struct Completion {
  bool fromServer, changed;
  int response;
  friend bool operator==(const Completion&, const Completion&) = default;
};

std::ostream& operator<<(std::ostream& out, const Completion& c) {
  return out << "(" << c.fromServer << ", " << c.changed << ", " << c.response << ")";
}

class FetchedRemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetDataDir(dataDir_.path()); }
  void TearDown() override { engine::SetDataDir({}); }

  /// The server's answer to the next requests.
  void Answer(HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::unique_ptr<engine::FetchedRemoteSettings> Service(std::string source, long timeout = 10) {
    return std::make_unique<engine::FetchedRemoteSettings>(
        engine::RemoteSettingsConfig{.source = std::move(source),
                                     .connectTimeoutSeconds = timeout,
                                     .totalTimeoutSeconds = timeout});
  }
  /// Fetch, then poll frame after frame until the completion comes.
  static std::optional<Completion> FetchAndWait(engine::FetchedRemoteSettings& remote) {
    std::optional<Completion> got;
    const auto id = remote.completed.Add([&](bool f, bool c, int r) { got = Completion{f, c, r}; });
    remote.Fetch();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
      remote.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    remote.completed.Remove(id);
    return got;
  }

  TempDir dataDir_;
  std::mutex mutex_;
  HttpAnswer answer_;
  LoopbackHttpServer server_{[this](const std::string&) {
    std::lock_guard lock(mutex_);
    return answer_;
  }};
};

TEST_F(FetchedRemoteSettingsTest, EachAnswerLeavesValuesOrDefaults) {
  struct Case {
    const char* what;
    HttpAnswer answer;
    Completion completion;
    int bannerLevel;    // "ad_banner_show_level", default 10
    const char* group;  // "ab_group", default "default"
    const char* logged;
  };
  const std::string good = R"({"ad_banner_show_level": 4, "ab_group": "b"})";
  const Case cases[] = {
      {"good", {200, good, "\"v1\""}, {true, true, 200}, 4, "b", nullptr},
      {"not found", {404, "missing"}, {false, false, 404}, 10, "default", "answered 404"},
      {"malformed",
       {200, R"({"ad_banner_show_level": 4,)"},
       {false, false, 200},
       10,
       "default",
       ":1:"},
      {"no object", {200, "[4, 5]"}, {false, false, 200}, 10, "default", "expected an object"},
      {"wrong kinds",
       {200, R"({"ad_banner_show_level": "four", "ab_group": "b", "x": null})"},
       {true, true, 200},
       10,
       "b",
       "/x: expected"},
      {"no answer", {.hang = true}, {false, false, 0}, 10, "default", "no answer"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(*engine::RemoteSettingsCachePath());
    Answer(c.answer);
    LogCapture log;
    auto remote = Service(server_.Url(), 1);
    EXPECT_EQ(FetchAndWait(*remote), c.completion) << c.what;
    EXPECT_EQ(remote->GetInt("ad_banner_show_level", 10), c.bannerLevel) << c.what;
    EXPECT_EQ(remote->GetString("ab_group", "default"), c.group) << c.what;
    if (c.logged) {
      EXPECT_FALSE(log.Matching(c.logged).empty()) << c.what;
    }
    EXPECT_EQ(std::filesystem::exists(*engine::RemoteSettingsCachePath()), c.completion.fromServer)
        << c.what;
  }
}

// While the server holds the request, frames go on: Poll returns at once with nothing, the
// defaults serve, and closing the game does not wait for the server's timeout.
TEST_F(FetchedRemoteSettingsTest, AServerThatNeverAnswersBlocksNothing) {
  Answer({.hang = true});
  auto remote = Service(server_.Url(), 60);
  bool completed = false;
  remote->completed.Add([&](bool, bool, int) { completed = true; });
  remote->Fetch();
  for (int frame = 0; frame < 30; ++frame) {
    remote->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(completed);
  EXPECT_TRUE(remote->fetching());
  EXPECT_EQ(remote->GetInt("ad_interstitial_interval_day_x", 44), 44);
  remote.reset();  // cancels the transfer; a 60 s wait here would show as a slow test
}

// The last good document serves the next launch at once; its ETag makes an unchanged document
// a 304, and a changed one replaces it.
TEST_F(FetchedRemoteSettingsTest, CachedCopyAndETag) {
  Answer({200, R"({"ad_banner_show_level": 4})", "\"v1\""});
  EXPECT_EQ(FetchAndWait(*Service(server_.Url())), (Completion{true, true, 200}));

  auto relaunched = Service(server_.Url());
  EXPECT_EQ(relaunched->GetInt("ad_banner_show_level", 10), 4);
  Answer({304, "", "\"v1\""});
  EXPECT_EQ(FetchAndWait(*relaunched), (Completion{false, false, 304}));
  EXPECT_NE(server_.Requests().back().find("If-None-Match: \"v1\""), std::string::npos);
  EXPECT_EQ(relaunched->GetInt("ad_banner_show_level", 10), 4);

  Answer({404, ""});
  EXPECT_EQ(FetchAndWait(*relaunched), (Completion{false, false, 404}));
  EXPECT_EQ(relaunched->GetInt("ad_banner_show_level", 10), 4);

  Answer({200, R"({"ad_banner_show_level": 6})", "\"v2\""});
  EXPECT_EQ(FetchAndWait(*relaunched), (Completion{true, true, 200}));
  EXPECT_EQ(relaunched->GetInt("ad_banner_show_level", 10), 6);
  EXPECT_EQ(FetchAndWait(*relaunched), (Completion{true, false, 200}));
  EXPECT_NE(server_.Requests().back().find("If-None-Match: \"v2\""), std::string::npos);
  EXPECT_EQ(engine::LoadCachedSettings()->etag, "\"v2\"");

  // A copy belongs to its URL: another source starts from the defaults and sends no ETag.
  auto other = Service(server_.Url("/other.json"));
  EXPECT_EQ(other->GetInt("ad_banner_show_level", 10), 10);
  Answer({404, ""});
  FetchAndWait(*other);
  EXPECT_EQ(server_.Requests().back().find("If-None-Match"), std::string::npos);
}

TEST_F(FetchedRemoteSettingsTest, ABrokenCacheIsIgnored) {
  for (const char* text : {"{", R"({"source": 1})", "[]"}) {
    std::ofstream(*engine::RemoteSettingsCachePath()) << text;
    LogCapture log;
    auto remote = Service(server_.Url());
    EXPECT_EQ(remote->GetInt("ad_banner_show_level", 10), 10) << text;
    EXPECT_FALSE(log.Matching("cached settings are ignored").empty()) << text;
  }
}

// The cache holds only what was accepted, compact, for the player's eyes only, and no key of the
// URL; an ETag read back from it goes into no header unless it is a plain value.
TEST_F(FetchedRemoteSettingsTest, TheCacheIsCompactPrivateAndChecked) {
  std::string nested = "[";
  for (int i = 0; i < 20; ++i) nested = "[" + nested + "]";
  Answer({200, R"({"ad_banner_show_level": 4, "skip": )" + nested + "]}", "\"v1\""});
  const std::string url = server_.Url("/s.json?key=s3cret");
  EXPECT_EQ(FetchAndWait(*Service(url)), (Completion{true, true, 200}));
  const std::filesystem::path cache = *engine::RemoteSettingsCachePath();
  const std::string text = *Files::ReadTextFile(cache);
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  EXPECT_EQ(text.find('['), std::string::npos) << "only accepted values are cached: " << text;
  EXPECT_EQ(text.find("\n"), text.size() - 1) << "one compact line: " << text;
  EXPECT_EQ(std::filesystem::status(cache).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Service(url)->GetInt("ad_banner_show_level", 10), 4) << "the cache serves its URL";

  Json tampered = *ParseJson(text, "cache");
  tampered["etag"] = "\"v1\"\r\nX-Injected: 1";
  ASSERT_TRUE(Files::WriteTextFile(cache, DumpJson(tampered)));
  LogCapture log;
  auto relaunched = Service(url);
  EXPECT_EQ(relaunched->GetInt("ad_banner_show_level", 10), 4);
  EXPECT_EQ(log.Matching("ETag").size(), 1u);
  Answer({404, ""});
  FetchAndWait(*relaunched);
  EXPECT_EQ(server_.Requests().back().find("X-Injected"), std::string::npos);
  EXPECT_EQ(server_.Requests().back().find("If-None-Match"), std::string::npos);
}

// A document nested deeper than any settings object is refused whole, at once, without a crash.
TEST_F(FetchedRemoteSettingsTest, DeeplyNestedDocumentsAreRefused) {
  TempDir files;
  for (int depth : {33, 100000}) {
    const std::string doc = R"({"ab_group": "x", "deep": )" + std::string(depth - 1, '[') +
                            std::string(depth - 1, ']') + "}";
    std::ofstream(files / "deep.json") << doc;
    LogCapture log;
    auto remote = Service((files / "deep.json").string());
    remote->Fetch();
    remote->Poll();
    EXPECT_EQ(remote->GetString("ab_group", "default"), "default") << depth;
    EXPECT_EQ(log.Matching("nested deeper than 32").size(), 1u) << depth;
  }
}

// A document of more keys than the game could ever read is refused before it is parsed (60,000
// keys held a frame for seconds); as many as the bound are read, from a file and from the
// cached copy alike.
TEST_F(FetchedRemoteSettingsTest, DocumentsOfTooManyKeysAreRefusedBeforeTheParse) {
  const auto settings = [](size_t keys) {
    JsonMap doc = JsonMap::object();
    doc["ab_group"] = "x";
    for (size_t i = 1; i < keys; ++i) doc["k" + std::to_string(i)] = i;
    return doc;
  };
  TempDir files;
  for (size_t keys : {engine::kMaxDocumentKeys, engine::kMaxDocumentKeys + 1, size_t{60000}}) {
    SCOPED_TRACE(keys);
    const bool read = keys <= engine::kMaxDocumentKeys;
    std::ofstream(files / "many.json") << DumpJson(settings(keys));
    LogCapture log;
    auto remote = Service((files / "many.json").string());
    remote->Fetch();
    remote->Poll();
    EXPECT_EQ(remote->GetString("ab_group", "default"), read ? "x" : "default");
    EXPECT_EQ(log.Matching("more than 4096 keys").size(), read ? 0u : 1u);

    JsonMap cache = JsonMap::object();
    cache["source"] = server_.Url();
    cache["etag"] = "";
    cache["settings"] = settings(keys);
    ASSERT_TRUE(Files::WriteTextFile(*engine::RemoteSettingsCachePath(), DumpJson(cache)));
    EXPECT_EQ(Service(server_.Url())->GetString("ab_group", "default"), read ? "x" : "default");
  }
}

// What a server answers is quoted in the log as one line of text, and a key the game cannot
// hold says why.
TEST_F(FetchedRemoteSettingsTest, AnswersAreLoggedAsOneLineOfText) {
  Answer({200, "{\"a\": 1, \"big\": 18446744073709551615, \"b\": \xff\xfe\n}", "\"v1\""});
  LogCapture log;
  EXPECT_EQ(FetchAndWait(*Service(server_.Url())), (Completion{false, false, 200}));
  ASSERT_EQ(log.Matching("REMOTE: ").size(), 1u);
  const std::string line = log.Matching("REMOTE: ")[0];
  EXPECT_NE(line.find("\\xff"), std::string::npos) << line;
  EXPECT_EQ(line.find('\xff'), std::string::npos) << line;

  Answer({200, R"({"a": 1, "big": 18446744073709551615})", "\"v2\""});
  log.Clear();
  auto remote = Service(server_.Url());
  FetchAndWait(*remote);
  EXPECT_EQ(remote->GetInt("a", 0), 1);
  EXPECT_EQ(log.Matching("/big: whole number 18446744073709551615 is beyond 64 bits").size(), 1u);
}

// A copy that would come out larger than the cache is read is not written, rather than written
// and then refused at the next start: numbers are written in their own form (1E2 as 100.0).
TEST_F(FetchedRemoteSettingsTest, TheCacheIsNeverWrittenLargerThanItIsRead) {
  for (size_t keyLength : {260u, 200u}) {
    SCOPED_TRACE(keyLength);
    engine::CachedSettings cached{server_.Url(), "", {}};
    for (size_t i = 0; i < engine::kMaxDocumentKeys; ++i) {
      std::string key = std::to_string(i);
      cached.values.emplace(key + std::string(keyLength - key.size(), 'k'), 100.0);
    }
    LogCapture log;
    const bool saved = engine::SaveCachedSettings(cached);
    EXPECT_EQ(saved, keyLength == 200u);
    const std::optional<engine::CachedSettings> read = engine::LoadCachedSettings();
    EXPECT_EQ(read.has_value(), saved) << "a copy written is a copy read";
    if (!saved) {
      EXPECT_EQ(log.Matching("the copy is not updated").size(), 1u);
    }
  }
}

// Only a regular file of at most a megabyte is read as settings: a FIFO would hang the start.
TEST_F(FetchedRemoteSettingsTest, ASettingsFileMustBeARegularFileOfAMegabyteAtMost) {
  TempDir files;
  ASSERT_EQ(mkfifo((files / "fifo").c_str(), 0600), 0);
  std::ofstream(files / "big.json") << "{\"a\": \"" << std::string(1 << 20, 'x') << "\"}";
  for (const std::string& source :
       {(files / "fifo").string(), std::string("/dev/zero"), (files / "big.json").string()}) {
    LogCapture log;
    auto remote = Service(source);
    remote->Fetch();
    remote->Poll();
    EXPECT_EQ(remote->GetString("a", "default"), "default") << source;
    EXPECT_EQ(log.Matching("REMOTE: ").size(), 1u) << source;
  }
}

TEST_F(FetchedRemoteSettingsTest, KeysInTheUrlStayOutOfTheLog) {
  Answer({404, ""});
  LogCapture log;
  FetchAndWait(*Service(server_.Url("/s.json?key=s3cret")));
  ASSERT_FALSE(log.lines().empty());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
}

// A file source is read at Fetch and delivered at the next frame, the same frame every run.
TEST_F(FetchedRemoteSettingsTest, FileAndNoSource) {
  TempDir files;
  std::ofstream(files / "remote.json") << R"({"ab_experiment": "colours", "ab_group": "red"})";
  std::ofstream(files / "broken.json") << "{nope";
  struct Case {
    std::string source;
    Completion completion;
    const char* experiment;
  };
  const Case cases[] = {
      {(files / "remote.json").string(), {true, true, 200}, "colours"},
      {(files / "missing.json").string(), {false, false, 404}, "default"},
      {(files / "broken.json").string(), {false, false, 200}, "default"},
      {"", {false, false, 0}, "default"},
  };
  for (const Case& c : cases) {
    auto remote = Service(c.source);
    std::optional<Completion> got;
    remote->completed.Add([&](bool f, bool ch, int r) { got = Completion{f, ch, r}; });
    remote->Fetch();
    EXPECT_FALSE(got) << c.source;
    remote->Poll();
    EXPECT_EQ(got, c.completion) << c.source;
    EXPECT_EQ(remote->GetString("ab_experiment", "default"), c.experiment) << c.source;
  }
}

TEST_F(FetchedRemoteSettingsTest, TheShippedUrlComesFromTheSettingsFile) {
  TempDir content;
  setenv("RINGFALL_CONTENT_DIR", content.path().c_str(), 1);
  struct Case {
    const char* file;  // null: no settings.json
    const char* url;
  };
  for (const Case& c :
       {Case{R"({"remote_settings_url": "https://example.invalid/s.json"})",
             "https://example.invalid/s.json"},
        Case{R"({"remote_settings_url": 5})", ""}, Case{"{", ""}, Case{nullptr, ""}}) {
    std::filesystem::remove(content / "settings.json");
    if (c.file) std::ofstream(content / "settings.json") << c.file;
    LogCapture log;
    EXPECT_EQ(engine::ConfiguredRemoteSettingsSource(), c.url) << (c.file ? c.file : "none");
    EXPECT_EQ(log.lines().empty(), *c.url != 0) << (c.file ? c.file : "none");
  }
  unsetenv("RINGFALL_CONTENT_DIR");
}

}  // namespace
