// The referee of play on small hand-made traces: each rule holds on fair play and fails, with
// its time, on the line that breaks it.
#include "referee/trace_referee.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One hand-made trace and the verdict it must get; an empty expected list means fair play.
struct Case {
  const char* name;
  const char* trace;                                     // one JSON line a line
  // Compared by position, so the order in which the referee reports matters as well.
  std::vector<std::pair<std::string, double>> expected;  // rule and time of each violation
};

// Turns a trace literal into the list of objects that Judge() takes. Lines without a brace are
// skipped, which drops the empty first line that follows the opening of each raw string.
std::vector<Json> Lines(const char* text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  // getline also returns a last line with no newline after it, and most traces in the table end
  // that way.
  for (std::string line; std::getline(in, line);)
    if (line.find('{') != std::string::npos) lines.push_back(Json::parse(line));
  return lines;
}

// A cleared level 1 of three figures, its win window, and level 2 built by Next.
constexpr const char* kWin = R"(
{"t":0.0,"kind":"road","level":1,"figures":3}
{"t":1.0,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.2,"kind":"break","figure":1,"score":2}
{"t":1.25,"kind":"release"}
{"t":1.35,"kind":"break","figure":2,"score":4}
{"t":1.6,"kind":"finish","level":1,"score":4}
{"t":1.6,"kind":"window","name":"Ox_GameWin","visible":true}
{"t":2.0,"kind":"window","name":"Ox_GameWin","visible":false}
{"t":2.0,"kind":"road","level":2,"figures":3}
{"t":2.5,"kind":"press"}
{"t":2.6,"kind":"break","figure":0,"score":5}
{"t":2.9,"kind":"crash","score":5}
{"t":3.0,"kind":"continue"}
{"t":3.5,"kind":"press"}
{"t":3.6,"kind":"break","figure":1,"score":1}
{"t":3.9,"kind":"crash","score":1}
{"t":4.0,"kind":"road","level":2,"figures":3}
{"t":100.0,"kind":"state","level":2,"scores":0,"money":0.5}
)";

// The rows fix where each rule begins. Figure indexes must rise and stay below the road's count:
// 0, 2, 1, 3 on a road of three fails at 1 and at 3, while the jump from 0 to 2 passes. A break
// 0.1 s after the release is fair and one 0.11 s after is not; 1.3 - 1.2 comes out slightly above
// 0.1 in doubles, so the limit needs some slack. A score may start again after a crash but not
// after a win.
TEST(TraceReferee, EachRuleHoldsOnFairPlayAndFailsOnTheLineThatBreaksIt) {
  // The stall rows expect times at which no trace line stands. Holding adds up over presses: 10 to
  // 40 gives 30 s, and 30 more from 45 reach 60 s at 75. Once the last figure is broken the wait
  // runs without a press, so a break at 1.1 stalls at 61.1. A road with figures standing and no
  // press at all may wait 500 s without a stall.
  const std::vector<Case> cases = {
      {"a win, a crash, a continue and a restart", kWin, {}},
      {"out of falling order",
       R"(
{"t":0,"kind":"road","level":1,"figures":3}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.2,"kind":"break","figure":2,"score":2}
{"t":1.3,"kind":"break","figure":1,"score":3}
{"t":1.4,"kind":"break","figure":3,"score":4})",
       {{"break-order", 1.3}, {"break-order", 1.4}}},
      {"a break 0.1 s after the release and one later",
       R"(
{"t":0,"kind":"road","level":1,"figures":3}
{"t":1,"kind":"press"}
{"t":1.2,"kind":"release"}
{"t":1.3,"kind":"break","figure":0,"score":1}
{"t":1.31,"kind":"break","figure":1,"score":2})",
       {{"break-unpressed", 1.31}}},
      {"a break on a new road under a press held from the last",
       R"(
{"t":0,"kind":"road","level":1,"figures":3}
{"t":1,"kind":"press"}
{"t":1.5,"kind":"crash","score":0}
{"t":2,"kind":"road","level":1,"figures":3}
{"t":2.1,"kind":"break","figure":0,"score":1})",
       {{"break-unpressed", 2.1}}},
      {"a finish before the last figure broke",
       R"(
{"t":0,"kind":"road","level":1,"figures":3}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.2,"kind":"break","figure":1,"score":2}
{"t":1.5,"kind":"finish","level":1,"score":2})",
       {{"finish-early", 1.5}}},
      {"a second end and a break after the end",
       R"(
{"t":0,"kind":"road","level":1,"figures":1}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"crash","score":0}
{"t":1.2,"kind":"crash","score":0}
{"t":1.3,"kind":"break","figure":0,"score":1}
{"t":1.4,"kind":"finish","level":1,"score":1})",
       {{"one-end", 1.2}, {"one-end", 1.3}, {"one-end", 1.4}}},
      {"a falling score, a win keeps the run",
       R"(
{"t":0,"kind":"road","level":1,"figures":2}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":5}
{"t":1.2,"kind":"break","figure":1,"score":4}
{"t":1.4,"kind":"finish","level":1,"score":4}
{"t":2,"kind":"road","level":2,"figures":2}
{"t":2.1,"kind":"press"}
{"t":2.2,"kind":"break","figure":0,"score":1})",
       {{"score-fell", 1.2}, {"score-fell", 2.2}}},
      {"money below nothing",
       R"(
{"t":0,"kind":"road","level":1,"figures":2}
{"t":5,"kind":"state","level":1,"scores":0,"money":-0.01})",
       {{"money", 5}}},
      {"levels that skip, stay after a win or climb without one",
       R"(
{"t":0,"kind":"road","level":1,"figures":1}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.2,"kind":"finish","level":1,"score":1}
{"t":2,"kind":"road","level":3,"figures":1}
{"t":3,"kind":"road","level":4,"figures":1}
{"t":3.1,"kind":"press"}
{"t":3.2,"kind":"break","figure":0,"score":2}
{"t":3.3,"kind":"finish","level":5,"score":2}
{"t":4,"kind":"state","level":6,"scores":2})",
       {{"level-step", 2}, {"level-step", 3}, {"level-step", 3.3}, {"level-step", 4}}},
      {"a window closed that never opened",
       R"(
{"t":0,"kind":"window","name":"Ox_MainMenu","visible":true}
{"t":1,"kind":"window","name":"Ox_MainMenu","visible":false}
{"t":2,"kind":"window","name":"Ox_MainMenu","visible":false}
{"t":3,"kind":"window","name":"Ox_Shop","visible":false})",
       {{"window-unopened", 2}, {"window-unopened", 3}}},
      {"a long hold that breaks nothing",
       R"(
{"t":0,"kind":"road","level":1,"figures":2}
{"t":10,"kind":"press"}
{"t":40,"kind":"release"}
{"t":45,"kind":"press"}
{"t":80,"kind":"release"}
{"t":200,"kind":"state","level":1,"scores":0})",
       {{"stall", 75}}},
      {"a cleared road whose ball never lands on the finish",
       R"(
{"t":0,"kind":"road","level":1,"figures":1}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.15,"kind":"release"}
{"t":70,"kind":"state","level":1,"scores":1})",
       {{"stall", 61.1}}},
      {"no press for long on a road with figures standing",
       R"(
{"t":0,"kind":"road","level":1,"figures":1}
{"t":500,"kind":"state","level":1,"scores":0})",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, double>> found;
    for (const referee::Violation& v : referee::Judge(Lines(c.trace))) {
      found.emplace_back(v.rule, v.t);
      // The readable text must contain the rule's name, whichever rule was broken.
      EXPECT_NE(referee::Describe(v).find(v.rule), std::string::npos);
    }
    // Has to be fatal, because the loop below indexes both lists by the same i. A wrong count
    // therefore ends the test, and later rows do not run.
    ASSERT_EQ(found.size(), c.expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].first, c.expected[i].first) << i;
      // Times such as 1.1 + 60 are sums of doubles, so they are compared with a small tolerance.
      EXPECT_NEAR(found[i].second, c.expected[i].second, 1e-6) << i;
    }
  }
}

TEST(TraceReferee, AViolationNamesItsTimeRuleAndValues) {
  // Breaks one rule and no other: the finish comes after one of three figures. Starting at level 4
  // is no violation, so the first road in a trace sets the level from which steps are judged.
  const std::vector<referee::Violation> found = referee::Judge(Lines(R"(
{"t":0,"kind":"road","level":4,"figures":3}
{"t":1,"kind":"press"}
{"t":1.1,"kind":"break","figure":0,"score":1}
{"t":1.25,"kind":"finish","level":4,"score":1})"));
  // Guards the access to found[0] below.
  ASSERT_EQ(found.size(), 1u);
  // Compares the whole text, so the wording and the three decimals of the time (1.25 becomes
  // 1.250) are fixed here; a change to Describe() has to change this line too.
  EXPECT_EQ(referee::Describe(found[0]),
            "1.250: finish-early: level 4 finished with 1 of 3 figures broken");
}

}  // namespace
