// What the run announces reaches the screens, the skins and the ads at the point where the run
// once called them itself: within the frame of a press, a crash or a finish the trace tells the
// moment's lines in the one order a replay was recorded with.
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/run_binary.h"

namespace {

class RunWiringTest : public GameFixture {
 protected:
  void StartTraced() {
    app::Options options = GameOptions();
    options.traceFile = trace_ = (dataDir_.path() / "trace.jsonl").string();
    StartWith(options);
  }
  /// Ends the game and reads its trace.
  std::vector<Json> Lines() {
    game_.reset();
    return ReadTrace(trace_);
  }

  std::string trace_;
};

// The lines at the time of the first line of `kind`, each as "kind [name] [detail]".
std::vector<std::string> MomentOf(const std::vector<Json>& lines, const std::string& kind) {
  const auto at = OfKind(lines, kind);
  if (at.empty()) return {"no " + kind};
  std::vector<std::string> out;
  for (const Json& line : lines) {
    if (line["t"] != at[0]["t"]) continue;
    std::string text = line["kind"];
    if (text == "window")
      text += " " + line["name"].get<std::string>() + (line["visible"] == true ? " up" : " down");
    if (text == "event" || text == "sound") text += " " + line["name"].get<std::string>();
    if (text == "ad")
      text += " " + line["format"].get<std::string>() + " " + line["action"].get<std::string>();
    out.push_back(text);
  }
  return out;
}

TEST_F(RunWiringTest, APressHidesTheMenuBeforeTheBallMoves) {
  StartTraced();
  Press();
  StepFrames(2);
  EXPECT_EQ(MomentOf(Lines(), "press"),
            (std::vector<std::string>{"press", "window Ox_MainMenu down"}));
}

TEST_F(RunWiringTest, ACrashShowsTheGameOverWindowBeforeTheResultIsReported) {
  StartTraced();
  WallUp(0);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().crashed(); }, 2));
  StepFrames(2);
  EXPECT_EQ(MomentOf(Lines(), "crash"),
            (std::vector<std::string>{"sound ball_brick", "sound game_over", "crash",
                                      "window Ox_GameOver up", "event level_finish"}));
}

TEST_F(RunWiringTest, AFinishShowsTheWinWindowBeforeTheResultIsReported) {
  StartTraced();
  BuildOpenRoad(12);
  Press();
  ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
  StepFrames(2);
  EXPECT_EQ(MomentOf(Lines(), "finish"),
            (std::vector<std::string>{"sound game_compl", "finish", "window Ox_GameWin up",
                                      "event level_finish", "sound ball_brick"}));
}

}  // namespace
