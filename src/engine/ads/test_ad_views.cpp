/*
 * Builds the simulated network's card and banner out of ordinary scene objects. Both builders
 * start from a root with its own canvas and a TestAdView, then hang coloured, labelled and
 * clickable children under it. The view carries what the caller needs afterwards: the status text
 * to update and a callback for when the scene destroys the view. RemoveTestAdView is the
 * deliberate way out and does not fire that callback.
 */
#include "engine/ads/test_ad_views.h"

namespace engine {

namespace {

// Over the game's canvases, the banner under the card.
constexpr int kCardSortingOrder = 1000;
constexpr int kBannerSortingOrder = 900;
// The standard banner is 50 density-independent units tall: 150 canvas units at the
// reference width of 1080.
constexpr float kBannerHeight = 150;

const Color kDim{0, 0, 0, 0.85f};
const Color kPanel{0.96f, 0.96f, 0.98f, 1};
const Color kInk{0.1f, 0.1f, 0.14f, 1};
const Color kBannerColor{0.18f, 0.2f, 0.26f, 1};

// Equal anchors pin the rectangle to a point of the parent and make `size` its real size; where
// the anchors differ, the rectangle stretches with the parent and `size` is added to that span.
// Anchors {0, 0} to {1, 1} with size {0, 0} therefore cover the parent exactly.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
  GameObject* obj = CreateObject(name, parent);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return obj;
}

Image* Fill(GameObject* obj, const Color& color) {
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Label(GameObject* obj, const std::string& text, float size, const Color& color,
            Text::Style style = Text::Style::Normal) {
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->style = style;
  return label;
}

// The button's integer argument is ignored, and an empty `fn` gives a button that takes the press
// and does nothing.
void Clickable(GameObject* obj, const char* handler, std::function<void()> fn) {
  auto* button = obj->AddComponent<Button>();
  button->handler = handler;
  button->action = [fn = std::move(fn)](int) {
    if (fn) fn();
  };
}

TestAdView* ViewRoot(const char* name, int sortingOrder) {
  GameObject* root = CreateObject(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->screenMatch = Canvas::ScreenMatch::Expand;
  return root->AddComponent<TestAdView>();
}

}  // namespace

void TestAdView::OnDestroy() {
  // The callback is moved out of the member before it runs, so it runs at most once, even if it
  // leads back here.
  if (auto fn = std::exchange(onDestroyed, nullptr)) fn();
}

TestAdView* BuildTestAdCard(TestAdKind kind, std::function<void()> onClose,
                            std::function<void()> onClick) {
  TestAdView* view = ViewRoot("TestAdCard", kCardSortingOrder);
  GameObject* root = view->gameObject();
  Fill(Node("Dim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}), kDim);

  GameObject* panel = Node("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  Fill(panel, kPanel);
  Clickable(panel, kClickAdHandler, std::move(onClick));
  Label(Node("Title", panel, {0, 1}, {1, 1}, {0, -220}, {0, 200}), "Test ad", 140, kInk,
        Text::Style::Bold);
  Label(Node("Kind", panel, {0, 0.5f}, {1, 0.5f}, {0, 60}, {0, 100}),
        kind == TestAdKind::Rewarded ? "Rewarded video" : "Interstitial", 64, kInk);
  // Starts empty; the caller writes the countdown or the reward message through the returned view.
  view->status =
      Label(Node("Status", panel, {0, 0.5f}, {1, 0.5f}, {0, -80}, {0, 100}), "", 64, kInk);
  Label(Node("Note", panel, {0, 0}, {1, 0}, {0, 120}, {0, 80}), "Simulated network", 44, kInk);

  // A child of the root, not of the panel, so it stays in the screen's top right corner: 150 units
  // wide and centred 110 from each edge, it leaves a margin of 35.
  GameObject* close = Node("Close", root, {1, 1}, {1, 1}, {-110, -110}, {150, 150});
  Fill(close, Color::White());
  Label(Node("X", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "X", 90, kInk, Text::Style::Bold);
  Clickable(close, kCloseAdHandler, std::move(onClose));
  return view;
}

TestAdView* BuildTestBanner(bool top, std::function<void()> onClick) {
  TestAdView* view = ViewRoot("TestBanner", kBannerSortingOrder);
  const float edge = top ? 1.0f : 0.0f;
  // The strip is placed by its centre, half its height inside the edge: -75 from the top or 75
  // from the bottom, so all 150 units are visible.
  const float offset = top ? -kBannerHeight / 2 : kBannerHeight / 2;
  GameObject* strip =
      Node("Strip", view->gameObject(), {0, edge}, {1, edge}, {0, offset}, {0, kBannerHeight});
  Fill(strip, kBannerColor);
  Clickable(strip, kClickBannerHandler, std::move(onClick));
  Label(Node("Label", strip, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Test banner", 56, Color::White());
  return view;
}

void RemoveTestAdView(TestAdView* view) {
  if (!view) return;
  // Cleared before the object goes, or OnDestroy would report a removal the caller asked for as
  // one made by the scene.
  view->onDestroyed = nullptr;
  view->gameObject()->SetActive(false);
  Destroy(view->gameObject());
}

}  // namespace engine
