// The road builder: which settings a level builds with, where figures, finish and pole go, the
// size wave, the wall-free top and which figures are active.
#include "road/road_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "road/road_fixture.h"

namespace {

using RoadBuilderTest = RoadFixture;

// Quaternions q and -q are the same turn.
bool SameTurn(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle between the turns, and its absolute value
  // treats q and -q alike. The tolerance lets through a difference of about 0.009 radians.
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(RoadBuilderTest, LevelChoosesTheSettingsRecord) {
  // Records are told apart by startEmpty; the loop records start with a length of 7.
  builder->m_settings = {{.startEmpty = 10}, {.startEmpty = 11}, {.startEmpty = 12}};
  // The length of 7 is a marker that must never come back: for loop levels GetSettings writes a
  // length worked out from the level into the record.
  builder->m_seetingsLoop = {{.length = 7, .startEmpty = 20}, {.length = 7, .startEmpty = 21}};
  struct Case {
    int level;
    int startEmpty;
    int length;
  };
  // Level 1 uses record 0, levels 2 and 3 record 1, levels 4 and 5 record 2. From level 6 the loop
  // records alternate, and the length is 100 + 2 * (level - 6), capped at 200: level 55 gives 198,
  // level 56 reaches 200 and level 57 stays there.
  const Case cases[] = {
      {1, 10, 40},
      {2, 11, 40},
      {3, 11, 40},
      {4, 12, 40},
      {5, 12, 40},
      {6, 20, 100},
      {7, 21, 102},
      {8, 20, 104},
      {55, 21, 198},
      {56, 20, 200},
      {57, 21, 200},
      {300, 20, 200},
      {2'000'000'000, 20, 200},  // far past the cap the length must not wrap
  };
  for (const Case& c : cases) {
    // The result refers to a record that a later call for another loop level may rewrite, so it is
    // checked before the next call.
    const RoadSettings& s = builder->GetSettings(c.level);
    EXPECT_EQ(s.startEmpty, c.startEmpty) << "level " << c.level;
    EXPECT_EQ(s.length, c.length) << "level " << c.level;
  }

  // With a single loop record every loop level falls back on it, while the length still follows
  // the level: 100 + 2 * 1 = 102 for level 7.
  builder->m_seetingsLoop.resize(1);
  EXPECT_EQ(builder->GetSettings(7).startEmpty, 20);
  EXPECT_EQ(builder->GetSettings(7).length, 102);
}

TEST_F(RoadBuilderTest, SelectedRecordServesEveryLevelUnchanged) {
  builder->m_settings = {{.startEmpty = 10}, {.startEmpty = 11}, {.startEmpty = 12}};
  builder->m_seetingsLoop = {{.length = 7, .startEmpty = 20}, {.length = 7, .startEmpty = 21}};
  builder->GetSettings(7);  // gives loop record 1 a length of 102
  // The selection counts through both lists as one: three ordinary records come first, so 4 means
  // loop record 4 - 3 = 1.
  builder->m_selectLevel = 4;
  for (int level : {1, 6, 7, 60}) {
    EXPECT_EQ(builder->GetSettings(level).startEmpty, 21) << "level " << level;
    // The length stays at 102 even for level 60, which would otherwise get 200: a selected record
    // is returned without the length being worked out again.
    EXPECT_EQ(builder->GetSettings(level).length, 102) << "level " << level;
  }
  builder->m_selectLevel = 1;
  EXPECT_EQ(builder->GetSettings(60).startEmpty, 11);
}

TEST_F(RoadBuilderTest, FiguresFinishAndPoleStackDownTheRoad) {
  ASSERT_EQ(builder->Build(1, skin, shape), 40);
  // Forty figures come first and the finish last, so a child's index is its figure's number and
  // the finish is child 40.
  ASSERT_EQ(core->childCount(), 41u);
  for (int k = 0; k < 40; ++k) {
    const Transform* t = Figure(k)->transform();
    ExpectNear(t->localPosition(), {0, -0.28f * static_cast<float>(k), 0},
               "figure " + std::to_string(k));
    EXPECT_TRUE(
        SameTurn(t->localRotation(), glm::angleAxis(2.0f * static_cast<float>(k), Vec3(0, 1, 0))))
        << "figure " << k;
    // Parts are built for hidden figures too.
    EXPECT_EQ(Figure(k)->gameObject()->childCount(), size_t{kParts}) << "figure " << k;
  }
  // The same turn written out for one figure, 3 * 2 = 6 radians, pins the angle as radians and not
  // degrees.
  EXPECT_TRUE(
      SameTurn(Figure(3)->transform()->localRotation(), glm::angleAxis(6.0f, Vec3(0, 1, 0))));

  GameObject* finish = core->child(40);
  ASSERT_NE(finish->GetComponent<Ox_FinishLine>(), nullptr);
  // The finish takes the place a forty-first figure would have, 40 * 0.28 = 11.2 below the top.
  ExpectNear(finish->transform()->localPosition(), {0, -11.2f, 0}, "finish");
  const Color top = finish->GetComponent<Ox_FinishLine>()->m_topObj->material().color();
  // The top is 40 percent of the way from white to the ball's colour, {0.6, 0.8, 1} for this skin.
  EXPECT_EQ(top, Lerp(Color::White(), skin.colBall, 0.4f));

  // In figure steps of 0.28 the pole's scale is 22 and its centre lies 19 down, for this road of
  // 40.
  ExpectNear(pole->transform()->localScale(), {1, 6.16f, 1}, "pole scale");
  ExpectNear(pole->transform()->localPosition(), {0, -5.32f, 0}, "pole position");

  // Bricks shade from the first palette colour at the top to the second at the bottom.
  const auto brickColour = [&](int k) {
    // Any part may be a wall, which has its own colour, so the first brick found speaks for the
    // figure.
    for (const auto& part : Figure(k)->parts())
      if (!part->IsWall())
        return part->gameObject()->GetComponent<MeshRenderer>()->material().color();
    ADD_FAILURE() << "figure " << k << " has no brick";
    return Color::Clear();
  };
  EXPECT_EQ(brickColour(0), skin.colObj1);
  // The last figure gets the second colour exactly, so the shading reaches its end at figure 39
  // and not at the finish.
  EXPECT_EQ(brickColour(39), skin.colObj2);
}

TEST_F(RoadBuilderTest, SizeWaveRepeatsWithTheLevelWhileWallsDoNot) {
  const auto scales = [&] {
    std::vector<float> s;
    for (int k = 0; k < 40; ++k) {
      const Vec3 g = Figure(k)->transform()->localScale();
      EXPECT_TRUE(g.x == g.y && g.y == g.z) << "figure " << k;
      s.push_back(g.x);
    }
    return s;
  };
  // Level 3 uses record 1 and level 4 record 2. Identical records mean that a difference in the
  // waves can only come from the level.
  builder->m_settings.assign(3, RoadSettings{});  // levels 3 and 4: roads of 40
  builder->Build(3, skin, shape);
  StepFrames(1);
  const std::vector<float> first = scales();
  const auto firstWalls = RoadWalls(40);
  builder->Build(3, skin, shape);
  // The old road goes only when a frame has passed. Until then its figures are still children of
  // the core, and looking one up by index would find the wrong road.
  StepFrames(1);
  // Exact equality is meant: the wave depends on the level alone, while the walls are drawn afresh
  // for each build.
  EXPECT_EQ(scales(), first);
  EXPECT_NE(RoadWalls(40), firstWalls);

  const auto [lo, hi] = std::minmax_element(first.begin(), first.end());
  EXPECT_GE(*lo, 0.9f);
  EXPECT_LE(*hi, 1.1f);
  EXPECT_GT(*hi - *lo, 0.01f) << "the sizes should follow a wave";

  builder->Build(4, skin, shape);
  StepFrames(1);
  EXPECT_NE(scales(), first) << "another level has its own wave";
}

TEST_F(RoadBuilderTest, TopStretchHasNoWallsAndNoFigureIsAllWalls) {
  // Both fill settings are put at 100 to press for as many walls as possible, so the limits below
  // are tested where they matter.
  builder->m_settings = {{.fillMain = 100, .sectorFill = 100}};
  int masked = 0;
  // Walls differ from build to build, so several roads are checked and not just one.
  for (int build = 0; build < 5; ++build) {
    builder->Build(1, skin, shape);
    StepFrames(1);
    const auto walls = RoadWalls(40);
    for (int k = 0; k < 40; ++k) {
      const int n = static_cast<int>(std::count(walls[k].begin(), walls[k].end(), true));
      if (k < 5) {
        EXPECT_EQ(n, 0) << "build " << build << ", figure " << k;
      }
      // A figure with no brick could not be broken, so at most five of the six parts may be walls.
      EXPECT_LT(n, kParts) << "build " << build << ", figure " << k;
      masked += n > 0;
    }
  }
  EXPECT_GT(masked, 0) << "figures below the top should take walls";
}

TEST_F(RoadBuilderTest, ShortRoadBuildsOnlyTheTopStretch) {
  // The road's length is shorter than its wall-free top. Build still returns the length, 3, but
  // places all five top figures, with the finish below them at 5 * 0.28 = 1.4.
  builder->m_settings = {{.length = 3, .startEmpty = 5}};
  EXPECT_EQ(builder->Build(1, skin, shape), 3);
  EXPECT_EQ(core->childCount(), 6u);  // five figures and the finish
  ExpectNear(core->child(5)->transform()->localPosition(), {0, -0.28f * 5, 0}, "finish");
}

TEST_F(RoadBuilderTest, OnlyTheTopThirtyAreActiveAndBreaksRevealTheNext) {
  builder->Build(1, skin, shape);
  for (int k = 0; k < 40; ++k) EXPECT_EQ(core->child(k)->activeSelf(), k < 30) << "figure " << k;
  // The finish is active from the start although it lies below the hidden figures.
  EXPECT_TRUE(core->child(40)->activeSelf()) << "finish";

  // Each call reveals one more figure, the next one down. The first shows figure 30, and the four
  // after it show 31 to 34, which leaves 35 to 39 hidden.
  builder->UpdateVisible();
  EXPECT_TRUE(core->child(30)->activeSelf());
  EXPECT_FALSE(core->child(31)->activeSelf());
  for (int i = 0; i < 4; ++i) builder->UpdateVisible();
  for (int k = 30; k < 40; ++k) EXPECT_EQ(core->child(k)->activeSelf(), k < 35) << "figure " << k;
}

}  // namespace
