// The second network in whole runs of the game, read back from the trace: which presses try an
// interstitial, what a network without ads answers, and what an offline launch asks for.
#include <fstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scenario_content.h"
#include "support/temp_dir.h"

namespace {

class AdScenarioTest : public ::testing::Test {
 protected:
  std::vector<Json> Run(const std::string& args) {
    const std::string trace = (dir_ / "trace.jsonl").string();
    EXPECT_EQ(RunGame("--headless --data-dir " + (dir_ / "data").string() + " --trace " + trace +
                      " " + args),
              0);
    return ReadTrace(trace);
  }
  std::string Script(const std::string& text) {
    const std::string path = (dir_ / "script.txt").string();
    std::ofstream(path) << text;
    return path;
  }
  static bool IsAd(const Json& line, const char* format, const char* action = nullptr) {
    return line["kind"] == "ad" && line["network"] == "second" && line["format"] == format &&
           (!action || line["action"] == action);
  }
  /// For each interstitial shown, how many of the lines before it pass `counts`.
  template <class Pred>
  static std::vector<int> ShownAfter(const std::vector<Json>& lines, Pred counts) {
    std::vector<int> at;
    int n = 0;
    for (const Json& line : lines) {
      if (counts(line)) ++n;
      if (IsAd(line, "interstitial", "show")) at.push_back(n);
    }
    return at;
  }
  static bool NextPressed(const Json& line) {
    return line["kind"] == "window" && line["name"] == "Ox_GameWin" && line["visible"] == false;
  }

  TempDir dir_;
  ScenarioContent content_{dir_ / "content"};
};

TEST_F(AdScenarioTest, TheFifthAndTenthNextShowAnInterstitialWhileTheGameWaits) {
  const std::vector<Json> lines = Run("--autoplay --seconds 110 --ads fill");
  const std::vector<int> at = ShownAfter(lines, NextPressed);
  ASSERT_GE(at.size(), 2u);
  EXPECT_EQ(at[0], 5);
  EXPECT_EQ(at[1], 10);
  // Game time stands still from the show to the close; real time goes on.
  std::vector<Json> shows, closes;
  for (const Json& line : lines) {
    if (IsAd(line, "interstitial", "show")) shows.push_back(line);
    if (IsAd(line, "interstitial", "close")) closes.push_back(line);
  }
  ASSERT_EQ(shows.size(), closes.size());
  EXPECT_EQ(shows[0]["t"], closes[0]["t"]);
  EXPECT_GE(closes[0]["real"].get<double>() - shows[0]["real"].get<double>(), 2.9);
}

TEST_F(AdScenarioTest, TheFourthRestartShowsAnInterstitial) {
  // Walls all the way down below three wall-free figures: every hold crashes within a second.
  ScenarioContent walls(dir_ / "walls", R"([{"length": 30, "startEmpty": 3, "fillMain": 100,
    "sectorFill": 100, "sectorLenMin": 1, "sectorLenMax": 2, "sectorLenRandom": 1}])");
  std::string script;
  for (int i = 0; i < 12; ++i) {
    const double t = 3.5 + 1.2 * i;
    script += std::to_string(t) + " press\n" + std::to_string(t + 0.9) + " release\n" +
              std::to_string(t + 1.0) + " click onClickRestart\n";
  }
  const std::vector<Json> lines = Run("--seconds 33 --ads fill --script " + Script(script));
  const std::vector<int> at = ShownAfter(lines, [](const Json& line) {
    return line["kind"] == "click" && line["name"] == "onClickRestart" && line["done"] == true;
  });
  ASSERT_GE(at.size(), 2u);
  EXPECT_EQ(at[0], 4);
  EXPECT_EQ(at[1], 8);
}

TEST_F(AdScenarioTest, WithoutFillTheFifthNextStartsTheNetworkAgainAndTriesARewardedVideo) {
  const std::vector<Json> lines = Run("--autoplay --seconds 40 --ads nofill");
  // What the 5th press of Next asked, in order: between the 4th and 5th window close.
  std::vector<std::string> asked;
  int next = 0;
  for (const Json& line : lines) {
    if (NextPressed(line)) ++next;
    if (next == 4 && line["kind"] == "ad" && line["network"] == "second")
      asked.push_back(line["format"].get<std::string>() + " " + line["action"].get<std::string>());
  }
  ASSERT_GE(next, 5);
  EXPECT_EQ(asked, (std::vector<std::string>{"interstitial fail", "interstitial init",
                                             "interstitial load", "rewarded fail"}));
  for (const Json& line : lines) EXPECT_FALSE(IsAd(line, "interstitial", "show"));
}

struct ContinueCase {
  const char* name;
  const char* closeAd;  // script line that closes the video, if any
  bool continues;
};

TEST_F(AdScenarioTest, OnlyAContinueVideoThatPaysOutLetsTheCrashedRunGoOn) {
  // Level 6 crashes at 1.2 s of holding from 4 s in, with a continue on offer (the first press
  // comes once the loading cover has gone). Game time stands still
  // while the video is up, so closing it early is a click at the same time as the request.
  for (const ContinueCase c : {ContinueCase{"watched", "", true},
                               ContinueCase{"closed early", "6.8 click onClickCloseAd\n", false}}) {
    SCOPED_TRACE(c.name);
    const std::string script = std::string("4 press\n6.5 release\n6.8 click onClickContinue\n") +
                               c.closeAd + "7.2 press\n7.45 release\n";
    const std::vector<Json> lines = Run("--level 6 --seconds 17 --script " + Script(script));
    std::vector<std::string> video;
    int breaksAfter = 0;
    bool crashed = false;
    for (const Json& line : lines) {
      if (line["kind"] == "crash") crashed = line["can_continue"] == true;
      if (IsAd(line, "rewarded") && line["action"] != "init" && line["action"] != "ready")
        video.push_back(line["action"]);
      if (line["kind"] == "break" && line["t"].get<double>() > 6.8) ++breaksAfter;
    }
    ASSERT_TRUE(crashed);
    const std::vector<std::string> expected =
        c.continues ? std::vector<std::string>{"show", "reward", "close"}
                    : std::vector<std::string>{"show", "close"};
    EXPECT_EQ(video, expected);
    EXPECT_EQ(breaksAfter > 0, c.continues) << breaksAfter << " figures broken after the video";
  }
}

TEST_F(AdScenarioTest, AContinueVideoPaidAfterARestartLeavesTheFreshRunAlone) {
  // Continue and Restart in one frame: the video pays out over the fresh run, which neither
  // continues nor loses its menu a second time (the referee sees every window close once).
  const std::vector<Json> lines =
      Run("--level 6 --seconds 17 --script " +
          Script("4 press\n6.5 release\n6.8 click onClickContinue\n6.8 click onClickRestart\n"));
  EXPECT_TRUE(OfKind(lines, "continue").empty());
  int rewards = 0;
  for (const Json& line : lines)
    if (IsAd(line, "rewarded", "reward")) {
      ++rewards;
      EXPECT_EQ(line["granted"], "none");
    }
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdScenarioTest, OfflineNoBannerIsAskedFor) {
  const std::vector<Json> lines = Run("--seconds 5 --ads offline");
  int interstitialFailures = 0;
  for (const Json& line : lines) {
    EXPECT_FALSE(IsAd(line, "banner")) << line.dump();
    if (IsAd(line, "interstitial", "fail") && line["code"] == 520) ++interstitialFailures;
  }
  EXPECT_EQ(interstitialFailures, 1) << "the interstitial load finds no connection";
}

}  // namespace
