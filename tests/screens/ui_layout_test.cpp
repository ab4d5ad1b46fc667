// The windows as a player sees them on the 540 x 960 portrait window: every label fits its box
// and stays readable, buttons take a thumb, and nothing on screen covers anything else. Labels
// are laid out with the game's own font and texts, with long numbers where numbers go.
#include <functional>
#include <optional>
#include <sstream>

#include "engine/text/font_atlas.h"
#include "engine/text/text_layout.h"
#include "screens/screens_fixture.h"
#include "skins/skin_unlock_sys.h"

namespace {

// The canvas is 1080 x 1920 units over 540 x 960 pixels, so two units make one pixel.
constexpr float kThumb = 120;    // canvas units: 60 px on the 540-wide window
constexpr float kReadable = 28;  // canvas units per line: 14 px
constexpr float kSlack = 1;      // rounding

// A rectangle in canvas units with the path that names its object in a failure message.
struct Box {
  std::string name;
  Rect rect;
};

// Rectangles that touch, or share no more than kSlack, do not overlap. If `a` spans 0 to 100
// across, a `b` starting at 99 passes (99 + 1 is not below 100), while one starting at 98
// overlaps.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
         a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

// `inner` may stick out by up to kSlack on each side and still count as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Names from just below the nearest Canvas ancestor down to `o`, joined with slashes; the canvas
// itself is left out.
std::string PathOf(const GameObject* o) {
  std::string path = o->name();
  for (o = o->parent(); o && !o->GetComponent<Canvas>(); o = o->parent())
    path = o->name() + "/" + path;
  return path;
}

// An object counts as below itself, which covers a label sitting on the button's own object.
bool IsBelow(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Baked on the first call and kept for the rest of the run. Null when baking fails, and Ink()
// dereferences the result unchecked, so a test must check it before calling CheckScreen().
const engine::text::FontAtlas* Font() {
  static const std::optional<engine::text::FontAtlas> atlas = engine::text::BakeFontAtlas();
  return atlas ? &*atlas : nullptr;
}

class UiLayoutTest : public ScreensFixture {
 protected:
  // The ink of a label: its glyphs without the distance-field margin; empty for no text.
  std::optional<Rect> Ink(const Text& label, const Rect& box) {
    std::vector<engine::text::GlyphQuad> quads;
    const engine::text::FontFace& face = Font()->face(label.style);
    // A shrinking label is measured at its fitted size, so it is judged by the size it is laid out
    // at.
    const float size = label.shrinkToFit
                           ? engine::text::FitFontSize(face, label.text, label.fontSize, box.width)
                           : label.fontSize;
    engine::text::LayoutText(face, label.text, size, label.align, box, quads);
    if (quads.empty()) return std::nullopt;
    // The spread is scaled by the same factor as the glyphs, from the face's line height to the
    // label's size.
    const float margin = Font()->spread * size / face.lineHeight;
    // The bounds start inside out so that the first quad sets both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) {
      lo = glm::min(lo, q.rect.min() + Vec2(margin));
      hi = glm::max(hi, q.rect.max() - Vec2(margin));
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  /// Checks what is on screen under `roots` (the windows that are up, lowest first).
  void CheckScreen(const std::string& state, const std::vector<GameObject*>& roots) {
    SCOPED_TRACE(state);
    std::vector<std::pair<const Selectable*, Box>> buttons;
    std::vector<std::pair<const GameObject*, Box>> inks;
    const Rect canvas{0, 0, 1080, 1920};
    // Walks depth first and adds to lists shared by all roots, so the pair checks below also catch
    // one window lying on another.
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
      // An inactive object takes its whole subtree out of the check.
      if (!o->activeInHierarchy()) return;
      auto* rect = o->GetComponent<RectTransform>();
      // An object without a RectTransform is not measured itself, but its children are still
      // visited.
      const Rect r = rect ? rect->canvasRect() : Rect{};
      if (rect) {
        EXPECT_TRUE(Inside(r, canvas)) << PathOf(o) << " leaves the screen";
      }
      if (auto* s = o->GetComponent<Selectable>(); rect && s) {
        EXPECT_GE(std::min(r.width, r.height), kThumb) << PathOf(o) << " is too small to press";
        buttons.push_back({s, {PathOf(o), r}});
      }
      if (auto* label = o->GetComponent<Text>(); rect && label && !label->text.empty()) {
        EXPECT_GE(label->fontSize, kReadable) << PathOf(o);
        if (std::optional<Rect> ink = Ink(*label, r)) {
          EXPECT_TRUE(Inside(*ink, r)) << PathOf(o) << ": \"" << label->text << "\" runs over";
          inks.push_back({o, {PathOf(o), *ink}});
        }
      }
      for (size_t i = 0; i < o->childCount(); ++i) visit(o->child(i));
    };
    for (GameObject* root : roots) visit(root);

    // Starting `j` after `i` compares each pair once and never a button with itself.
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(buttons[i].second.rect, buttons[j].second.rect))
            << buttons[i].second.name << " and " << buttons[j].second.name;
    for (size_t i = 0; i < inks.size(); ++i) {
      for (size_t j = i + 1; j < inks.size(); ++j)
        EXPECT_FALSE(Overlap(inks[i].second.rect, inks[j].second.rect))
            << inks[i].second.name << " and " << inks[j].second.name;
      // A label may lie on the button it belongs to, but on no other.
      for (const auto& [button, box] : buttons)
        if (!IsBelow(inks[i].first, button->gameObject())) {
          EXPECT_FALSE(Overlap(inks[i].second.rect, box.rect))
              << inks[i].second.name << " lies on " << box.name;
        }
    }
  }

  GameObject* Root(const std::string& name) { return ui().gameObject()->FindChild(name); }
};

TEST_F(UiLayoutTest, EveryWindowFitsThePortraitScreen) {
  StartGame(1234);
  // Has to come before the first CheckScreen(), which measures labels with this font.
  if (!Font()) GTEST_SKIP() << "no UI font installed";
  Ox_UIProc::Money() = 12345.67f;
  stats().SetBestScores(9999);
  ui().m_gameUI->UpdateUI(0.5f, 9999, Ox_UIProc::Money());
  ui().ShowMainMenu(true);
  // Switched on by hand so that the menu is checked with its shop icon showing.
  menu().m_btnShopIcon->SetActive(true);
  menu().Loading->SetActive(false);
  menu().m_sfxMute->SetOn(true);
  CheckScreen("main menu over the display", {Root("GameUI"), Root("MainMenu")});

  ui().ShowMainMenu(false);
  stats().SetLevel(9999998);
  ui().m_gameUI->UpdateUI(0.5f, 9999999, 9999999);
  CheckScreen("display with seven-digit numbers", {Root("GameUI")});
  ui().ShowGameOver(true, 9999);
  // The decline comes up late, so the window is given time to show it.
  StepSeconds(1.5f);
  CheckScreen("game over with a continue and its decline", {Root("GameOver")});
  gameOver().Show(false);
  ui().ShowGameOver(false, 9999);
  StepSeconds(1.5f);  // the card has arrived and shows the best
  CheckScreen("game over with restart", {Root("GameOver")});
  gameOver().Show(false);

  gameWin().Show(1234, 1234.56f);
  StepSeconds(0.5f);  // its panel has popped in
  CheckScreen("level complete", {Root("GameWin")});
  rateUs().Show(true);
  // The rate button comes with a star, so one is chosen before the check.
  rateUs().onClickRate(3);
  CheckScreen("rate-us over level complete", {Root("RateUS")});
  rateUs().Show(false);
  gameWin().Show(false);

  ui().onClickShop();
  StepFrames(1);
  // No time is stepped between the skins, so each task is still on show when it is checked, and
  // the next one replaces it.
  for (int i = 1; i < shop().skinCount(); ++i) {
    shop().WriteMessage(SkinUnlockSys::Instance().GetItemProgressTxt(i), 3);
    CheckScreen("shop with the task of skin " + std::to_string(i), {Root("Shop")});
  }
  shop().Show(false);

  ui().onClickReward();
  withdraw().Show(true);
  CheckScreen("withdraw", {Root("Withdraw")});
  ui().ShowMessage("You haven't enough money to withdraw");
  CheckScreen("refusal", {Root("Message")});
  message().Show(false);
  // Shown directly, which spares the test the clicks that lead to the form.
  withdraw().form->Show(true);
  StepFrames(1);
  CheckScreen("payout form", {Root("WithdrawForm")});
  withdraw().form->Show(false);
  withdraw().Show(false);

  menu().Loading->SetActive(true);
  CheckScreen("loading cover", {Root("Loading")});
}

}  // namespace
