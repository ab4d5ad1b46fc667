// The default game scene, headless, with a fresh temporary data directory and a fixed seed,
// stepped at the headless frame rate through the same per-frame path as a real run.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "engine/ui/ui_input.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "road/road_builder.h"
#include "run/fire_ball_proc.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_game.h"
#include "screens/ox_ui_proc.h"
#include "support/temp_dir.h"

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Starts the game; `level` is stored before the scene starts, as --level does.
  void StartGame(int level = 1, int seed = 7) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir_.path().string();
    options.seed = seed;
    options.level = level;
    options.seconds = 1e9f;
    game_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(game_->Start()) << game_->error();
    StepFrames(1);
  }
  void TearDown() override { game_.reset(); }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame(kFrame);
  }
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
  /// Steps until `done` holds or `seconds` have passed; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      StepFrames(1);
    }
    return done();
  }
  /// The full-screen press, as Space or a tap on the play area gives it.
  void Press() { engine::ui::PressFullScreen(true); }
  void Release() { engine::ui::PressFullScreen(false); }

  Ox_Game& game() { return *Ox_Game::Instance(); }
  Ox_BallMover& mover() { return *game().m_ballMover; }
  Ox_Ball& ball() { return *game().m_ball; }
  FireBallProc& fire() { return *game().m_fire; }
  RoadBuilder& road() { return *game().m_roadBuilder; }
  Ox_Stats& stats() { return Ox_Stats::Instance(); }
  app::RunServices& services() { return game_->services(); }

  TempDir dataDir_;
  std::unique_ptr<app::GameApp> game_;
};
