// Building a figure's parts from its one template part, and turning parts into walls.
#include "road/ox_figure.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "road/road_fixture.h"

namespace {

// Figures are instantiated from the fixture's one-part template and placed under the road core,
// then given colours or a wall mask, which is when their parts are built. The tests then inspect
// each part's wall flag, collider and shared material. Wall material is shared between figures and
// outlives them, so the base fixture forgets it around each test; without that, the first wall
// colour would leak from one test to the next.
class RoadFigure : public RoadFixture {
 protected:
  static constexpr Color kBrick{1, 0.5f, 0, 1};
  static constexpr Color kWall{0.2f, 0.2f, 0.2f, 1};
  static constexpr Color kWallA{1, 0, 0, 1};
  static constexpr Color kWallB{0, 0, 1, 1};

  /// A figure on the road as the builder places it: lowered and turned, then built.
  Ox_Figure* Place(int k) {
    GameObject* obj = Instantiate(shape, core);
    // Each figure sits 0.28 below the one before and is turned 2 radians further, so figure 3 is
    // at -0.84 and turned by 6 radians.
    obj->transform()->SetLocalPosition({0, -0.28f * static_cast<float>(k), 0});
    obj->transform()->SetLocalRotation(glm::angleAxis(2.0f * static_cast<float>(k), Vec3(0, 1, 0)));
    return obj->GetComponent<Ox_Figure>();
  }
  static MeshRenderer* Renderer(const Ox_FigurePart& part) {
    return part.gameObject()->GetComponent<MeshRenderer>();
  }
  static Collider* ColliderOf(const Ox_FigurePart& part) {
    return part.gameObject()->GetComponent<Collider>();
  }
};

TEST_F(RoadFigure, MaskedPartsBecomeSolidWallsInTheWallMaterial) {
  struct Case {
    std::vector<int> mask;
    std::set<int> walls;
  };
  // Masks may be longer or shorter than the six parts. Entries past the last part are ignored, as
  // the ten ones in the last case show by giving six walls.
  const Case cases[] = {
      {{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 3}},
      {{0, 1}, {1}},               // a short mask leaves the rest bricks
      {{2, -1, 1, 0, 0, 0}, {2}},  // only 1 makes a wall
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    // Every case takes a new figure, so walls from an earlier mask cannot count towards this one.
    Ox_Figure* figure = Place(2);
    figure->SetMask(c.mask, kBrick, kWall);
    ASSERT_EQ(figure->parts().size(), size_t{kParts});
    ASSERT_EQ(figure->gameObject()->childCount(), size_t{kParts});
    // Materials are collected by address, since equal colours alone would not show that the bricks
    // share one material.
    std::set<const Material*> brickMaterials;
    for (int i = 0; i < kParts; ++i) {
      const Ox_FigurePart& part = *figure->parts()[i];
      const bool wall = c.walls.count(i) > 0;
      SCOPED_TRACE("part " + std::to_string(i));
      EXPECT_EQ(part.IsWall(), wall);
      // Bricks are triggers the ball can pass into, while a wall's collider is solid and can stop
      // it.
      EXPECT_EQ(ColliderOf(part)->isTrigger(), !wall);
      const Material& material = *Renderer(part)->sharedMaterial();
      EXPECT_EQ(material.color(), wall ? kWall : kBrick);
      if (!wall) brickMaterials.insert(&material);
    }
    // One brick material per figure, never the template's own.
    EXPECT_LE(brickMaterials.size(), 1u);
    for (const Material* m : brickMaterials)
      EXPECT_NE(m, shape->child(0)->GetComponent<MeshRenderer>()->sharedMaterial().get());
  }
  // Colouring the figures must leave the template's material white, or later figures would start
  // out tinted.
  EXPECT_EQ(shape->child(0)->GetComponent<MeshRenderer>()->sharedMaterial()->color(),
            Color::White());
}

TEST_F(RoadFigure, PartsGoEvenlyAroundTheFigureCentre) {
  Ox_Figure* figure = Place(3);
  figure->SetColors(kBrick);
  const Vec3 centre = figure->transform()->position();
  // The first part's offset is the reference, so the figure's own height and turn drop out of the
  // comparison.
  const Vec3 first = figure->parts()[0]->transform()->position() - centre;
  for (int i = 1; i < kParts; ++i) {
    // Six parts share 360 degrees, so part i lies 60 * i degrees on from the first: part 2 at 120,
    // part 5 at 300.
    const Vec3 expected =
        glm::angleAxis(glm::radians(60.0f * static_cast<float>(i)), Vec3(0, 1, 0)) * first;
    const Vec3 actual = figure->parts()[i]->transform()->position() - centre;
    EXPECT_LT(glm::length(actual - expected), 1e-4f) << "part " << i;
  }
}

TEST_F(RoadFigure, SetColorsMakesNoWallsAndSecondCallsBuildNoMoreParts) {
  Ox_Figure* figure = Place(1);
  figure->SetColors(kBrick);
  for (const auto& part : figure->parts()) {
    EXPECT_FALSE(part->IsWall());
    EXPECT_TRUE(ColliderOf(*part)->isTrigger());
    EXPECT_EQ(Renderer(*part)->sharedMaterial()->color(), kBrick);
  }
  // Parts are built by the first call only. Were they built again here or by SetMask, the child
  // count would reach 12 or 18.
  figure->SetColors(kBrick);
  figure->SetMask({0, 1}, kBrick, kWall);
  EXPECT_EQ(figure->gameObject()->childCount(), size_t{kParts});
  ASSERT_EQ(figure->parts().size(), size_t{kParts});
  // A later mask still turns its parts into walls.
  EXPECT_TRUE(figure->parts()[1]->IsWall());
  EXPECT_FALSE(figure->parts()[0]->IsWall());
}

TEST_F(RoadFigure, FirstWallColourSticksAcrossPalettes) {
  Ox_Figure* a = Place(0);
  a->SetMask({1}, kBrick, kWallA);
  Ox_Figure* b = Place(1);
  b->SetMask({0, 1}, kBrick, kWallB);
  const MaterialRef& wallA = Renderer(*a->parts()[0])->sharedMaterial();
  // The handles are compared and not just the colours: the second figure asked for blue but got
  // the very material made for the first, which is still red.
  EXPECT_EQ(Renderer(*b->parts()[1])->sharedMaterial(), wallA);
  EXPECT_EQ(wallA->color(), kWallA);
  ASSERT_TRUE(wallA->name().starts_with("n_")) << wallA->name();
  // Skipping the two characters of "n_" leaves the number, so "n_42" would give 42.
  const int number = std::stoi(wallA->name().substr(2));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 1000);
}

}  // namespace
