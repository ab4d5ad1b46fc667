// What the display tells a new player: no score on the menu, a hold hint on the first levels
// until the run's first press, fire announced when it starts, and the debug panel's figures.
#include "screens/hud_hints.h"
#include "platform/render.h"
#include "screens/debug_stats.h"
#include "screens/fire_announcement.h"
#include "screens/screens_fixture.h"

namespace {

class HudHintsTest : public ScreensFixture {
 protected:
  HudHints& hints() { return *ui().m_gameUI->gameObject()->GetComponent<HudHints>(); }
  // This asks about the whole parent chain, so a hint whose own switch is on still counts as down
  // while the display above it is hidden.
  bool HintUp() { return hints().m_hint->activeInHierarchy(); }
  bool ScoreUp() { return ui().m_gameUI->m_txtScore->gameObject()->activeInHierarchy(); }
};

TEST_F(HudHintsTest, TheHoldHintWaitsForEachRunsFirstPressOnTheFirstLevels) {
  struct Case {
    int level;
    bool hint;
  };
  // Levels 3 and 4 sit on either side of the limit for the hint. Level 3 has to stay last, because
  // the restart part after the loop goes on with that launch and expects a hint.
  for (const Case c : {Case{4, false}, Case{1, true}, Case{3, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Each case is launched anew and stays on the menu, so the menu state can be checked before
    // the play button starts the run.
    Relaunch(c.level);
    StepFrames(1);
    EXPECT_FALSE(ScoreUp()) << "no score on the menu";
    EXPECT_FALSE(HintUp()) << "the menu says what to do itself";
    ASSERT_TRUE(Click("onClickPlayMain"));
    StepFrames(1);
    EXPECT_TRUE(ScoreUp());
    EXPECT_EQ(HintUp(), c.hint);
    StepSeconds(2);
    EXPECT_EQ(HintUp(), c.hint) << "it waits";
    // Level 4 has no hint to dismiss, so the press and release steps would prove nothing there.
    if (!c.hint) continue;
    Press();
    StepFrames(1);
    EXPECT_FALSE(HintUp()) << "gone at the first press";
    Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(HintUp()) << "and stays gone for the rest of the run";
  }
  // A new run of an early level (3 here) waits for its own first press again.
  ui().ShowGameOver(false, 0);
  StepFrames(1);
  EXPECT_FALSE(HintUp()) << "not over a window";
  game().Restart();
  gameOver().Show(false);
  StepFrames(1);
  EXPECT_TRUE(HintUp());
}

TEST_F(HudHintsTest, FireIsAnnouncedWhenItStartsAndTheAnnouncementGoes) {
  StartGame();
  auto* announce = ui().m_gameUI->gameObject()->GetComponent<FireAnnouncement>();
  GameObject* word = announce->m_text->gameObject();
  BuildOpenRoad(80);
  StepSeconds(0.3f);
  EXPECT_FALSE(word->activeInHierarchy());
  Press();
  // The press is not released anywhere in this test, which keeps the ball breaking figures and the
  // fire burning while the word runs out.
  ASSERT_TRUE(StepUntil([&] { return fire().IsFire(); }, 6));
  StepFrames(1);
  EXPECT_TRUE(word->activeInHierarchy());
  // One frame of the display time has already passed, so a full m_seconds more lands beyond its
  // end. The glow check then shows that the word went by its own timer and not because the fire
  // ended.
  StepSeconds(announce->m_seconds);
  EXPECT_FALSE(word->activeInHierarchy()) << "only the first seconds of fire";
  EXPECT_TRUE(ball().gameObject()->FindChild("FireGlow")->activeSelf()) << "the ball still glows";
}

TEST_F(HudHintsTest, TheDebugPanelShowsFrameTimeDrawCallsLevelSeedAndQuality) {
  StartGame(4, 321);
  GameObject* panel = ui().m_txtDebug->gameObject()->parent();
  auto* stats = panel->GetComponent<DebugStats>();
  panel->SetActive(true);
  // The panel has just been switched on, so it gets a few frames to fill its text before that is
  // read.
  StepFrames(3);
  const std::string& text = stats->m_text->text;
  // The expected name comes from the quality level in force, so the test holds whichever level is
  // set. The frame figures belong together: a 1/60 s step is 16.7 ms, or 60.0 fps.
  const std::string quality(Quality::levelName(Quality::level()));
  for (const std::string& part : std::vector<std::string>{
           "16.7 ms", "60.0 fps", "draw calls 0", "level 4", "seed 321", "quality " + quality})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in \"" << text << "\"";
}

}  // namespace
