// The shipped palettes keep the road readable: walls stand out from every background and every
// brick (all walls share the colour of the first one made, so any palette's wall may meet any
// palette's road), and the ball never takes the pole's colour.
#include <gtest/gtest.h>

#include <string>

#include "road/ox_skin.h"
#include "scene/scene_content.h"

namespace {

constexpr float kShapeContrast = 3.0f;  // what large shapes need to stand apart
constexpr float kBallOnPole = 1.5f;

TEST(RoadPalettes, WallsStandOutAndTheBallLeavesThePole) {
  Result<SceneContent> content = LoadSceneContent();
  ASSERT_TRUE(content) << content.error;
  const std::vector<Ox_Skin>& palettes = content->palettes;
  for (size_t w = 0; w < palettes.size(); ++w) {
    for (size_t i = 0; i < palettes.size(); ++i) {
      SCOPED_TRACE("wall of palette " + std::to_string(w) + " on palette " + std::to_string(i));
      const Color wall = palettes[w].colWall;
      const Ox_Skin& p = palettes[i];
      EXPECT_GE(ContrastRatio(wall, p.colBG1), kShapeContrast);
      EXPECT_GE(ContrastRatio(wall, p.colBG2), kShapeContrast);
      EXPECT_GE(ContrastRatio(wall, p.colObj1), kShapeContrast);
      EXPECT_GE(ContrastRatio(wall, p.colObj2), kShapeContrast);
    }
    SCOPED_TRACE("palette " + std::to_string(w));
    EXPECT_GE(ContrastRatio(palettes[w].colBall, PoleColor(palettes[w])), kBallOnPole);
  }
}

TEST(RoadPalettes, ContrastRunsFromOneToTwentyOne) {
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio({0.5f, 0.2f, 0.9f, 1}, {0.5f, 0.2f, 0.9f, 0.3f}), 1.0f, 1e-5f);
  // Mid grey (#777777) on white is just under the 4.5 that small text needs.
  EXPECT_NEAR(ContrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, Color::White()),
              4.48f, 0.01f);
}

}  // namespace
