#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/scene_core.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {
namespace {

struct PressState {
  Ref<Selectable> selectable;  // a pointer press waiting for its release over the same widget
  Ref<PressControl> pointerPress;
  Ref<PressControl> keyPress;
};

PressState& State() {
  static PressState state;
  return state;
}

// Child indices from the root down: in this order a depth-first walk of the scene meets objects.
std::vector<size_t> ScenePath(const GameObject& object) {
  std::vector<size_t> path;
  for (const GameObject* o = &object; const GameObject* parent = o->parent(); o = parent) {
    size_t i = 0;
    while (parent->child(i) != o) ++i;
    path.push_back(i);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

bool IsRaycastTarget(const GameObject& object) {
  const Image* image = object.GetComponent<Image>();
  if (image && image->raycastTarget && image->enabled()) return true;
  const Text* text = object.GetComponent<Text>();
  return text && text->raycastTarget && text->enabled();
}

// Children draw over their parent and later siblings over earlier ones, so they are hit first.
// A nested canvas is a tree of its own.
GameObject* HitIn(GameObject& object, const Frame& frame, Vec2 point) {
  for (size_t i = object.childCount(); i-- > 0;) {
    GameObject& child = *object.child(i);
    if (!child.activeInHierarchy() || child.GetComponent<Canvas>()) continue;
    if (GameObject* hit = HitIn(child, ChildFrame(frame, child), point)) return hit;
  }
  return IsRaycastTarget(object) && frame.canvasRect().Contains(point) ? &object : nullptr;
}

// The widget that takes a press on `hit`: the nearest selectable or press control at or above
// it, up to its canvas. At most one of the two is set.
struct PressTarget {
  Selectable* selectable = nullptr;
  PressControl* press = nullptr;
};

PressTarget ResolvePress(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (Selectable* s = o->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return {s};
    if (PressControl* p = o->GetComponent<PressControl>(); p && p->isActiveAndEnabled())
      return {nullptr, p};
    if (o->GetComponent<Canvas>()) break;
  }
  return {};
}

template <class T, class Pred>
T* FindTopFirst(GameObject& object, Pred&& pred) {
  for (size_t i = object.childCount(); i-- > 0;) {
    GameObject& child = *object.child(i);
    if (!child.activeInHierarchy()) continue;
    if (T* found = FindTopFirst<T>(child, pred)) return found;
  }
  for (T* c : object.GetComponents<T>())
    if (c->enabled() && pred(*c)) return c;
  return nullptr;
}

}  // namespace

std::vector<Canvas*> CanvasesTopFirst() {
  Engine* engine = Engine::Current();
  if (!engine) return {};
  std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
  for (Component* c : engine->scene().Tracked(KindOf<Canvas>()))
    placed.emplace_back(ScenePath(*c->gameObject()), static_cast<Canvas*>(c));
  // Later in the scene: on top.
  std::sort(placed.begin(), placed.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Canvas*> canvases;
  for (auto& [path, canvas] : placed) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder > b->sortingOrder;
  });
  return canvases;
}

GameObject* HitTest(Vec2 screenPoint) {
  for (Canvas* canvas : CanvasesTopFirst()) {
    const Vec2 point = canvas->ScreenToCanvas(screenPoint);
    if (GameObject* hit = HitIn(*canvas->gameObject(), CanvasFrame(*canvas), point)) return hit;
  }
  return nullptr;
}

void PointerDown(Vec2 screenPoint) {
  PressState& state = State();
  if (state.pointerPress) state.pointerPress->SetPressed(false);  // a lost release
  state.selectable = nullptr;
  state.pointerPress = nullptr;
  const PressTarget target = ResolvePress(HitTest(screenPoint));
  state.selectable = target.selectable;
  if (target.press && target.press->SetPressed(true)) state.pointerPress = target.press;
}

void PointerUp(Vec2 screenPoint) {
  PressState& state = State();
  if (state.pointerPress) state.pointerPress->SetPressed(false);
  if (Selectable* pressed = state.selectable.get();
      pressed && ResolvePress(HitTest(screenPoint)).selectable == pressed)
    pressed->Click();
  state.selectable = nullptr;
  state.pointerPress = nullptr;
}

namespace {

bool PressWithoutPoint(bool down, bool hitTest) {
  PressState& state = State();
  if (!down) {
    PressControl* p = state.keyPress.get();
    state.keyPress = nullptr;
    return p && p->SetPressed(false);
  }
  for (Canvas* canvas : CanvasesTopFirst()) {
    PressControl* p =
        FindTopFirst<PressControl>(*canvas->gameObject(), [](const PressControl&) { return true; });
    if (!p) continue;
    // A press without a point lands where a finger in the middle of the control would: a
    // window, a cover or an ad over that point takes it, and the control hears nothing.
    const Vec2 middle = FrameOf(*p->gameObject())->canvasRect().center();
    if (hitTest && ResolvePress(HitTest(middle * canvas->scaleFactor())).press != p) return false;
    if (!p->SetPressed(true)) return false;
    state.keyPress = p;
    return true;
  }
  return false;
}

}  // namespace

bool PressFullScreen(bool down) {
  return PressWithoutPoint(down, true);
}

bool PressFullScreenDirect(bool down) {
  return PressWithoutPoint(down, false);
}

Selectable* FindVisible(std::string_view handler, std::optional<int> argument) {
  auto matches = [&](const Selectable& s) {
    return s.interactable && s.handler == handler && (!argument || s.argument == argument);
  };
  for (Canvas* canvas : CanvasesTopFirst())
    if (Selectable* s = FindTopFirst<Selectable>(*canvas->gameObject(), matches)) return s;
  return nullptr;
}

void ResetPointer() {
  State() = {};
}

}  // namespace engine::ui
