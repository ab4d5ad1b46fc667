// The level catalogues hand out shapes and palettes by level number, wrapping around their lists.
#include "road/catalogues.h"

#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"

namespace {

using RoadCatalogues = EngineFixture;

TEST_F(RoadCatalogues, LevelsWrapAroundBothLists) {
  struct Case {
    int count;
    int level;
    size_t entry;
  };
  const Case cases[] = {
      {1, 1, 0},  {1, 7, 0},                         // one entry serves every level
      {6, 1, 1},  {6, 6, 0},  {6, 7, 1},             // level 1 takes entry 1, not 0
      {3, 2, 2},  {3, 3, 0},  {3, 6, 0}, {3, 9, 0},  // period of the list
      {3, 10, 1}, {3, -1, 2},                        // a bad stored level stays in range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", level " + std::to_string(c.level));
    GameObject* obj = CreateObject("Catalogues");
    auto* shapes = obj->AddComponent<ShapeMan>();
    auto* skins = obj->AddComponent<Ox_SkinMan>();
    for (int i = 0; i < c.count; ++i) {
      shapes->m_list.push_back(CreateTemplate("Shape" + std::to_string(i)));
      skins->m_list.emplace_back();
    }
    // The catalogue made last is the one in use.
    EXPECT_EQ(ShapeMan::Instance(), shapes);
    EXPECT_EQ(Ox_SkinMan::Instance(), skins);
    EXPECT_EQ(ShapeMan::Instance()->GetShape(c.level), shapes->m_list[c.entry].get());
    // The record is shared, not copied.
    EXPECT_EQ(&Ox_SkinMan::Instance()->GetSkin(c.level), &skins->m_list[c.entry]);
  }
}

}  // namespace
