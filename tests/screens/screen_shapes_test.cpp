// Every button of every window stays on screen and takes a tap at its middle, on a tall phone,
// the default portrait window and wide desktop windows; the 3D view keeps its portrait framing.
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "screens/screens_fixture.h"

namespace {

// Opens each of eight windows at each of four screen sizes and checks that its usable buttons lie
// on the screen and would receive a tap at their centre. The fixture brings a window up by clicks
// or direct calls, collects the buttons below it, then asks the UI hit test which button answers
// at each centre. Canvas rectangles are scaled to screen pixels before either check. A separate
// test covers the camera viewport alone, without starting a game.
struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"4:3", 1024, 768}, {"9:16", 540, 960}, {"9:19.5", 720, 1560}};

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
  // Uses EXPECT for the clicks because gtest's ASSERT macros need a function returning void; a
  // failed click is recorded and the function carries on.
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
        Ox_UIProc::Money = 20;
        EXPECT_TRUE(Click("onClickWithdraw"));
        EXPECT_TRUE(Click("onClickPaypal"));
        // Returns the form's own object, not the withdraw window's, so the buttons collected are
        // those of the form alone.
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
      Ox_UIProc::Money = 0;
      StartGame();
      // Set after StartGame, as the device is reached through the running game's services, and
      // before Open, so the frames stepped there already see this size.
      services().device().config().screen = {shape.width, shape.height, 96};
      GameObject* opened = Open(window);
      ASSERT_TRUE(opened && opened->activeInHierarchy());
      const std::vector<Selectable*> buttons = Buttons(opened);
      // Without this, a window with no usable buttons would pass with nothing checked.
      ASSERT_FALSE(buttons.empty());
      for (Selectable* button : buttons) {
        const Canvas* canvas = button->gameObject()->GetComponentInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        const Rect r = engine::ui::FrameOf(*button->gameObject())->canvasRect();
        // Turns canvas units into screen pixels: at a factor of 0.5, an edge at 300 lands on pixel
        // 150.
        const float k = canvas->scaleFactor();
        const Vec2 low = r.min() * k, high = r.max() * k;
        // Half a pixel of tolerance lets a button flush with the screen edge pass despite
        // rounding.
        EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f &&
                    high.x <= static_cast<float>(shape.width) + 0.5f &&
                    high.y <= static_cast<float>(shape.height) + 0.5f)
            << button->handler << " at " << low.x << "," << low.y << " - " << high.x << ","
            << high.y;
        EXPECT_EQ(TappedAt(r.center() * k), button) << button->handler << " is covered";
      }
    }
  }
}

TEST(CameraViewport, WideScreensShowTheViewInACentredPortraitColumn) {
  Camera camera;
  camera.maxAspect = 9.0f / 16;
  struct Case {
    int width, height;
    Rect expected;
  };
  // At 1280x720 the column is 720 * 9 / 16 = 405 wide and starts at (1280 - 405) / 2 = 437.5,
  // expected as 437. 720x1560 is already narrower than 9:16, so it keeps its full width.
  for (const Case& c : {Case{1280, 720, {437, 0, 405, 720}}, Case{1024, 768, {296, 0, 432, 768}},
                        Case{540, 960, {0, 0, 540, 960}}, Case{720, 1560, {0, 0, 720, 1560}}}) {
    EXPECT_EQ(camera.ViewportOn(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
  camera.maxAspect = 0;
  EXPECT_EQ(camera.ViewportOn(1280, 720), (Rect{0, 0, 1280, 720})) << "no limit";
}

}  // namespace
