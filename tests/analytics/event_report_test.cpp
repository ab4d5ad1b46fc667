// Assembling analytics events: parameters in argument order, the A/B tag from the remote
// settings added last, and what reaches the sink.
#include <gtest/gtest.h>

#include <vector>

#include "analytics/ox_metrica.h"
#include "engine/trace/trace_file.h"
#include "platform/analytics.h"
#include "platform/files.h"
#include "playerdata/stats_fixture.h"
#include "support/log_capture.h"

namespace {

// Keeps its own copy of each event handed to it, so a test can inspect the finished parameters
// after the sending call has returned.
class RecordingSink : public AnalyticsSink {
 public:
  void Append(const AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<AnalyticsEvent> events;
};

using Params = std::vector<std::pair<std::string, AnalyticsValue>>;

class EventReportTest : public StatsFixture {
 protected:
  // Expects exactly one event since the last clear. The check is non-fatal, so with an empty sink
  // the static blank event gives the caller something valid to refer to. Otherwise the reference
  // points into `sink.events` and goes stale at the next clear or append.
  const AnalyticsEvent& Only() {
    EXPECT_EQ(sink.events.size(), 1u);
    static const AnalyticsEvent none;
    return sink.events.empty() ? none : sink.events.back();
  }

  // Declared before `sinkScope`, which refers to it: members are destroyed in reverse order, so
  // the scope ends while the sink still exists.
  RecordingSink sink;
  ScopedService<AnalyticsSink> sinkScope{sink};
};

TEST_F(EventReportTest, PairsKeepTheirOrderAndTheTagComesLast) {
  const std::string tag = "default:default";
  struct Case {
    std::function<void()> send;
    Params expected;
  };
  const Case cases[] = {
      {[] { Ox_Metrica::SendEvent("game_start"); }, {{"ab_group", tag}}},
      {[] { Ox_Metrica::SendEvent("video_ads_watch", "ad_type", "banner"); },
       {{"ad_type", std::string("banner")}, {"ab_group", tag}}},
      {[] { Ox_Metrica::SendEvent("e2", "z", 1, "a", 0.25f); },
       {{"z", 1}, {"a", 0.25f}, {"ab_group", tag}}},
      // A crash on level 7 with skin 3.
      {[] { Ox_Metrica::SendEvent("level_finish", "level", 7, "result", "lose", "skin", 3); },
       {{"level", 7}, {"result", std::string("lose")}, {"skin", 3}, {"ab_group", tag}}},
      {[] { Ox_MetricaAlt::SendEvent("e4", "d", 4, "c", "x", "b", 2.5f, "a", -1); },
       {{"d", 4}, {"c", std::string("x")}, {"b", 2.5f}, {"a", -1}, {"ab_group", tag}}},
  };
  for (const Case& c : cases) {
    // `Only()` counts what the whole sink holds, so the previous case's event has to go first.
    sink.events.clear();
    c.send();
    EXPECT_EQ(Only().params, c.expected) << Only().name;
  }

  // Parameters built by the caller get the tag appended behind them too. The sink still holds the
  // last case's event here, hence `back()` and not `Only()`.
  EventParams own;
  own.Add("skin", 5);
  own.Add("reason", "achive");
  Ox_Metrica::SendEvent("skin_unlock", std::move(own));
  EXPECT_EQ(sink.events.back().name, "skin_unlock");
  EXPECT_EQ(sink.events.back().params,
            (Params{{"skin", 5}, {"reason", std::string("achive")}, {"ab_group", tag}}));
}

TEST_F(EventReportTest, TheTagFollowsTheRemoteExperimentAndGroup) {
  struct Case {
    RemoteValues remote;
    std::string tag;
  };
  // In the last case the text is 31 one-byte letters and two 2-byte characters, 35 bytes in all.
  // Byte 32 is the first half of a character, so that character is dropped whole and 31 bytes
  // remain.
  const Case cases[] = {
      {{{"ab_experiment", std::string("exp1")}, {"ab_group", std::string("B")}}, "exp1:B"},
      {{{"ab_group", std::string("B")}}, "default:B"},
      {{{"ab_experiment", int64_t{3}}}, "default:default"},  // not a text: the default
      {{}, "default:default"},
      // Remote texts ride on every event: each part is cut to 32 bytes, never inside a character.
      {{{"ab_experiment", std::string(1 << 20, 'x')}, {"ab_group", std::string("B")}},
       std::string(32, 'x') + ":B"},
      {{{"ab_group", std::string(31, 'g') + "\u00e9\u00e9"}}, "default:" + std::string(31, 'g')},
  };
  for (const Case& c : cases) {
    // Each delivery replaces the one before: the group "B" of the second case no longer shows in
    // the third, which expects the default.
    remote_->Deliver(c.remote, true, 200);
    sink.events.clear();
    Ox_Metrica::SendEvent("click_rate_us", "stars", 4);
    EXPECT_EQ(Only().params.back(), (std::pair<std::string, AnalyticsValue>{"ab_group", c.tag}));
  }
}

TEST_F(EventReportTest, EveryReportedEventIsTraced) {
  ASSERT_TRUE(engine::OpenTrace(dir_ / "trace.jsonl"));
  Ox_Metrica::SendEvent("level_finish", "level", 7, "result", "win", "skin", 3);
  engine::CloseTrace();
  Result<std::string> trace = Files::ReadTextFile(dir_ / "trace.jsonl");
  ASSERT_TRUE(trace) << trace.error;
  // Comparing the whole file shows that one send writes one line, with the parameters in the
  // sink's order and the tag last.
  EXPECT_EQ(*trace,
            R"({"t":0.0,"kind":"event","name":"level_finish","params":{"level":7,"result":"win",)"
            R"("skin":3,"ab_group":"default:default"}})"
            "\n");
}

// A repeated name, the caller's own tag included, is a programming error: nothing is reported.
TEST_F(EventReportTest, ARepeatedParameterNameDropsTheEvent) {
  LogCapture log;
  // In a debug build the statement runs in a child process that must die with this message. With
  // NDEBUG it runs here and simply returns, and then the check of the empty sink below is what
  // proves the event was dropped.
  EXPECT_DEBUG_DEATH(Ox_Metrica::SendEvent("e", "level", 1, "level", 2), "distinct");
  EXPECT_DEBUG_DEATH(Ox_Metrica::SendEvent("e", "ab_group", "mine"), "distinct");
  EXPECT_TRUE(sink.events.empty());
}

}  // namespace
