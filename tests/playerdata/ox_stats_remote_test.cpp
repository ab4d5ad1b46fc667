// The stats store and the remote settings service: typed reads with defaults, the completion
// handler registered at construction, and its debug lines.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/log.h"
#include "playerdata/ox_stats.h"
#include "playerdata/stats_fixture.h"

namespace {

// Info lines of one tag, where the store's debug output goes.
class InfoLines {
 public:
  explicit InfoLines(std::string tag) : tag_(std::move(tag) + ": ") {
    previous_ = SetLogSink([this](LogLevel, const std::string& line) {
      if (line.starts_with(tag_)) lines_.push_back(line.substr(tag_.size()));
    });
  }
  ~InfoLines() { SetLogSink(std::move(previous_)); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string tag_;
  std::vector<std::string> lines_;
  LogSink previous_;
};

using StatsRemoteTest = StatsFixture;

TEST_F(StatsRemoteTest, ReadsFallBackToTheDefaultsUntilDelivered) {
  Ox_Stats& s = stats();
  EXPECT_EQ(s.BannerShowLevel(), 10);
  EXPECT_EQ(s.GetRemoteStr("ab_group", "default"), "default");
  EXPECT_TRUE(s.GetRemoteBool("ad_interstitial_rewarded_interval", true));

  remote_->Deliver({{"ad_banner_show_level", int64_t{4}},
                    {"ab_group", std::string("b")},
                    {"ad_interstitial_rewarded_interval", false},
                    {"some_float", 0.75},
                    {"inapp_rate_level_ios", std::string("nine")}},
                   true, 200);
  EXPECT_EQ(s.BannerShowLevel(), 4);
  EXPECT_EQ(s.GetRemoteStr("ab_group", "default"), "b");
  EXPECT_FALSE(s.GetRemoteBool("ad_interstitial_rewarded_interval", true));
  EXPECT_EQ(s.GetRemoteFloat("some_float", 0.0f), 0.75f);
  EXPECT_EQ(s.GetRemoteInt("inapp_rate_level_ios", 9), 9);  // a text where a number belongs
  // Play day 3 with neither its own interval nor the general one known: 44 s.
  const int general = s.GetRemoteInt("ad_interstitial_interval_day_x", 44);
  EXPECT_EQ(s.GetRemoteInt("ad_interstitial_interval_day3", general), 44);
}

// The handler is registered by the store's construction: a completion through the service sets
// the flag on 200 only, and writes the debug line every time.
TEST_F(StatsRemoteTest, CompletionSetsTheFlagOnlyOn200) {
  InfoLines debug("STATS");
  stats();
  struct Step {
    RemoteValues values;
    bool fromServer;
    int response;
    bool flagAfter;
    const char* line;
  };
  const Step steps[] = {
      {{}, false, 304, false, "RemoteSettings COMPLETED ++ !! resp 304 Updt False fromServFalse"},
      {{{"k", int64_t{1}}},
       true,
       200,
       true,
       "RemoteSettings COMPLETED ++ !! resp 200 Updt True fromServTrue"},
      {{{"k", int64_t{1}}},
       false,
       404,
       true,
       "RemoteSettings COMPLETED ++ !! resp 404 Updt False fromServFalse"},
  };
  for (const Step& step : steps) {
    remote_->Deliver(step.values, step.fromServer, step.response);
    EXPECT_EQ(stats().IsRemoteSettingsUpdated(), step.flagAfter) << step.response;
    ASSERT_FALSE(debug.lines().empty());
    EXPECT_EQ(debug.lines().back(), step.line);
  }
  Relaunch();
  EXPECT_FALSE(stats().IsRemoteSettingsUpdated());
}

TEST_F(StatsRemoteTest, SettingsUpdatedSetsTheFlagAndWritesTwoLines) {
  remote_->Deliver({{"inapp_rate_level_ios", int64_t{12}}}, true, 304);
  InfoLines debug("STATS");
  EXPECT_FALSE(stats().IsRemoteSettingsUpdated());
  stats().RemoteSettingsUpdated();
  EXPECT_TRUE(stats().IsRemoteSettingsUpdated());
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"RemoteSettingsUpdated ++ !! --", ">>> 12"}));
}

// A store that is gone leaves its handler on the service harmless.
TEST_F(StatsRemoteTest, AResetStoreIsNotCalledAnyMore) {
  stats();
  Ox_Stats::ResetInstance();
  remote_->Deliver({}, true, 200);
  EXPECT_FALSE(stats().IsRemoteSettingsUpdated());
  remote_->Deliver({}, true, 200);
  EXPECT_TRUE(stats().IsRemoteSettingsUpdated());
}

}  // namespace
