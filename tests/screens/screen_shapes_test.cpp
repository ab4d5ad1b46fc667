// Every button of every window stays inside the safe area and takes a tap at its middle, on
// phones upright and on their side (notched or not, at device scale 1 and 3), the default
// portrait window and wide desktop windows; the small print stays readable and a press
// anywhere outside the buttons plays.
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "scene/ui_content.h"
#include "screens/screens_fixture.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
  float dpi = 96;  // 96 per CSS pixel
  ScreenInsets safeArea = {};
};
// A notched phone: 47 CSS pixels for the notch, 34 for the home bar upright; on its side the
// notch is at one end and the bar 21 high.
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720},
    {"4:3", 1024, 768},
    {"9:16", 540, 960},
    {"9:19.5", 720, 1560},
    {"phone", 390, 844},
    {"phone on its side", 844, 390},
    {"notched phone at scale 3", 1170, 2532, 288, {0, 0, 141, 102}},
    {"notched phone on its side at scale 3", 2532, 1170, 288, {141, 141, 0, 63}},
};

enum class Window { Menu, GameOver, GameWin, Shop, Withdraw, PayoutForm, Message, RateUs };
// A value added to Window is tested only once it is listed here as well.
constexpr Window kWindows[] = {Window::Menu,    Window::GameOver, Window::GameWin,
                               Window::Shop,    Window::Withdraw, Window::PayoutForm,
                               Window::Message, Window::RateUs};

class ScreenShapesTest : public ScreensFixture {
 protected:
  /// Puts `window` up; returns its object.
  GameObject* Open(Window window) {
    GameObject* opened = OpenWindow(window);
    StepSeconds(0.6f);  // windows that grow in have grown
    return opened;
  }
  GameObject* OpenWindow(Window window) {
    switch (window) {
      case Window::Menu:
        return menu().gameObject();
      case Window::GameOver:
        ui().ShowGameOver(true, 12);
        StepSeconds(3);  // the decline comes up late
        return gameOver().gameObject();
      case Window::GameWin:
        ui().ShowWin(3, Ox_UIProc::winMoney);
        return gameWin().gameObject();
      case Window::Shop:
        EXPECT_TRUE(Click("onClickShop"));
        return shop().gameObject();
      case Window::Withdraw:
        EXPECT_TRUE(Click("onClickWithdraw"));
        return withdraw().gameObject();
      case Window::PayoutForm:
        Ox_UIProc::Money() = 20;
        EXPECT_TRUE(Click("onClickWithdraw"));
        EXPECT_TRUE(Click("onClickPaypal"));
        return withdraw().form->gameObject();
      case Window::Message:
        ui().ShowMessage("A message");
        return message().gameObject();
      case Window::RateUs:
        rateUs().Show(true);
        EXPECT_TRUE(Click("onClickRate", 5));  // the rate button comes with a star
        return rateUs().gameObject();
    }
    return nullptr;
  }

  /// Every active, interactable button of `window`.
  static std::vector<Selectable*> Buttons(GameObject* window) {
    std::vector<Selectable*> out;
    // Walks the tree with an explicit stack. Inactive children are never pushed, which drops their
    // whole subtree; the root itself is not tested here, so the caller checks it.
    std::vector<GameObject*> walk = {window};
    while (!walk.empty()) {
      GameObject* o = walk.back();
      walk.pop_back();
      for (Selectable* s : o->GetComponents<Selectable>())
        if (s->interactable && s->isActiveAndEnabled()) out.push_back(s);
      for (size_t i = 0; i < o->childCount(); ++i)
        if (o->child(i)->activeInHierarchy()) walk.push_back(o->child(i));
    }
    return out;
  }
  /// The button a tap at `screenPoint` would press, as the pointer resolves it.
  static Selectable* TappedAt(Vec2 screenPoint) {
    // The hit may be a label or image inside a button, so the search climbs to the nearest
    // Selectable. It ignores interactable: a disabled button lying on top is returned too, and
    // fails the comparison.
    for (GameObject* o = engine::ui::HitTest(screenPoint); o; o = o->parent())
      if (Selectable* s = o->GetComponent<Selectable>()) return s;
    return nullptr;
  }
};

TEST_F(ScreenShapesTest, EveryButtonIsOnScreenAndTakesATapAtItsMiddle) {
  for (const Shape& shape : kShapes) {
    for (const Window window : kWindows) {
      SCOPED_TRACE(std::string(shape.name) + ", window " + std::to_string(int(window)));
      Ox_UIProc::Money() = 0;
      StartGame();
      services().device().config().screen = {shape.width, shape.height, shape.dpi, shape.safeArea};
      GameObject* opened = Open(window);
      ASSERT_TRUE(opened && opened->activeInHierarchy());
      const std::vector<Selectable*> buttons = Buttons(opened);
      ASSERT_FALSE(buttons.empty());
      for (Selectable* button : buttons) {
        const Canvas* canvas = button->gameObject()->GetComponentInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        const Rect r = engine::ui::FrameOf(*button->gameObject())->canvasRect();
        const float k = canvas->scaleFactor();
        const Vec2 low = r.min() * k, high = r.max() * k;
        const ScreenInsets& safe = shape.safeArea;
        EXPECT_TRUE(low.x >= safe.left - 0.5f && low.y >= safe.bottom - 0.5f &&
                    high.x <= static_cast<float>(shape.width) - safe.right + 0.5f &&
                    high.y <= static_cast<float>(shape.height) - safe.top + 0.5f)
            << button->handler << " at " << low.x << "," << low.y << " - " << high.x << ","
            << high.y;
        EXPECT_EQ(TappedAt(r.center() * k), button) << button->handler << " is covered";
      }
    }
  }
}

// DejaVu Sans sets its lines 1.164 em apart: a label's size is its line height over that.
constexpr float kLinePerEm = 1.164f;

TEST_F(ScreenShapesTest, TheWatchAVideoLineIsAtLeastTwelveCssPixels) {
  Result<UiContent> content = UiContent::Load();
  ASSERT_TRUE(content) << content.error;
  const std::string hint = content->Text("GameOver/Continue/Hint");
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    StartGame();
    services().device().config().screen = {shape.width, shape.height, shape.dpi, shape.safeArea};
    GameObject* window = Open(Window::GameOver);
    const Text* line = nullptr;
    std::vector<GameObject*> walk = {window};
    while (!walk.empty() && !line) {
      GameObject* o = walk.back();
      walk.pop_back();
      if (const Text* t = o->GetComponent<Text>(); t && t->text == hint) line = t;
      for (size_t i = 0; i < o->childCount(); ++i) walk.push_back(o->child(i));
    }
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->gameObject()->activeInHierarchy());
    const auto frame = engine::ui::FrameOf(*line->gameObject());
    const float cssPerUnit =
        window->GetComponentInParent<Canvas>()->scaleFactor() * frame->scale.y * 96 / shape.dpi;
    EXPECT_GE(line->fontSize * cssPerUnit / kLinePerEm, 12.0f);
    EXPECT_FALSE(line->shrinkToFit &&
                 frame->local.width < line->fontSize * static_cast<float>(hint.size()) * 0.7f)
        << "the line must not be shrunk to fit";
  }
}

TEST_F(ScreenShapesTest, APressAnywhereOutsideTheButtonsPlays) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    StartGame();
    services().device().config().screen = {shape.width, shape.height, shape.dpi, shape.safeArea};
    ASSERT_TRUE(Click("onClickPlayMain"));
    StepFrames(2);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    // The far sides, under a notch too, and the middle, well clear of the banner at the bottom.
    for (const Vec2 point : {Vec2(1, h * 0.45f), Vec2(w - 1, h * 0.45f), Vec2(w * 0.5f, h * 0.45f),
                             Vec2(w * 0.02f, h * 0.25f), Vec2(w * 0.98f, h * 0.7f)}) {
      const GameObject* hit = engine::ui::HitTest(point);
      EXPECT_TRUE(hit && hit->name() == "PlayArea")
          << point.x << "," << point.y << " hits " << (hit ? hit->name() : "nothing");
    }
  }
}

}  // namespace
