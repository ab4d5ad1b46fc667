// The canvases that input and drawing visit: the enabled ones in active objects, topmost first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

using Canvases = std::vector<Canvas*>;

TEST(CanvasOrder, FollowsSceneOrderSortingEnablingAndDestroys) {
  engine::Engine eng;
  auto make = [](const char* name, GameObject* parent) {
    return CreateObject(name, parent)->AddComponent<Canvas>();
  };
  GameObject* ui = CreateObject("ui");
  Canvas* a = make("a", ui);
  GameObject* group = CreateObject("group", ui);
  Canvas* b = make("b", nullptr);  // created after c's parent, but later in the scene than c
  Canvas* c = make("c", group);
  Canvas* nested = make("nested", a->gameObject());
  // Depth first: a, nested, c (under group), then b at the root; the last one is on top.
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{b, c, nested, a}));

  a->sortingOrder = 5;
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{a, b, c, nested}));
  a->sortingOrder = 0;

  c->SetEnabled(false);
  a->gameObject()->SetActive(false);  // takes the nested canvas along
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{b}));
  c->SetEnabled(true);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{b, c, nested, a}));

  b->gameObject()->SetParent(group);  // now after c under group, still before nothing else
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{b, c, nested, a}));
  group->SetParent(a->gameObject());  // group after nested, inside a
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{b, c, nested, a}));
  nested->gameObject()->SetParent(nullptr);
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{nested, b, c, a}));

  Destroy(ui);
  eng.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{nested}));
  // Templates are never visited.
  CreateTemplate("t")->AddComponent<Canvas>();
  EXPECT_EQ(engine::ui::CanvasesTopFirst(), (Canvases{nested}));
}

}  // namespace
