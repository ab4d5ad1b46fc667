// One process may play many runs (the tests do): each starts as a new launch would, whatever
// the run before it left in the game's long-lived state.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_app.h"
#include "platform/render.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "support/trace_text.h"

namespace {

class FreshRun : public ::testing::Test {
 protected:
  app::Options Options(const std::string& name) {
    app::Options options;
    options.headless = true;
    options.seed = 11;
    options.level = 4;
    options.seconds = 8;
    options.dataDir = (dir_ / name).string();
    options.traceFile = (dir_ / (name + ".jsonl")).string();
    options.scriptFile = (dir_ / "script.txt").string();
    return options;
  }
  /// A whole run in this process; its trace without the wall-clock time.
  std::string Run(const std::string& name) {
    {
      app::GameApp game(Options(name));
      EXPECT_TRUE(game.Start()) << game.error();
      game.RunHeadless();
    }
    return TraceWithoutWallClock(dir_ / (name + ".jsonl"));
  }

  void SetUp() override {
    std::ofstream(dir_ / "script.txt") << "0.5 press\n1.2 release\n1.6 press\n3 release\n"
                                          "4 click onClickRestart\n4.5 press\n6 release\n";
  }
  TempDir dir_;
};

TEST_F(FreshRun, ASecondRunPlaysTheSameAsTheFirst) {
  const std::string first = Run("first");
  ASSERT_NE(first.find("\"kind\":\"break\""), std::string::npos);
  EXPECT_EQ(Run("second"), first);
}

TEST_F(FreshRun, AQualityLevelLoweredInOneRunIsTheHighestAgainInTheNext) {
  {
    app::GameApp game(Options("first"));
    ASSERT_TRUE(game.Start()) << game.error();
    // What the quality test leaves behind on a slow device.
    Quality::SetLevel(0);
    game.Frame(1.0f / 60.0f);
  }
  app::GameApp game(Options("second"));
  ASSERT_TRUE(game.Start()) << game.error();
  EXPECT_EQ(Quality::level(), Quality::levelCount() - 1);
}

class FreshGame : public GameFixture {};

TEST_F(FreshGame, APressHeldAsARunEndsIsNotReleasedInTheNext) {
  StartGame();
  ASSERT_TRUE(engine::ui::PressFullScreen(true));
  StartGame();
  EXPECT_FALSE(engine::ui::PressFullScreen(false)) << "nothing was pressed in this run";
}

}  // namespace
