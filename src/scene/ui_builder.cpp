#include "scene/ui_builder.h"

#include "scene/ui_art.h"
#include "scene/ui_nodes.h"
#include "screens/window_arrival.h"

namespace {
// "GameOver/Continue" gives "Continue"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

GameObject* UiBuilder::Node(const std::string& path, GameObject* parent) {
  return UiNode(LastPart(path), parent, c_.Node(path).place);
}

// The texture size follows the layout: a node of 300 x 100 units is painted at 150 x 50 texels,
// and boxes with the same rounded measures share one texture.
Image* UiBuilder::Box(GameObject* obj, const std::string& path, const std::string& colour) {
  const UiNodeDef& def = c_.Node(path);
  Image* image = UiImage(obj, c_.Colour(colour));
  image->sprite = ui_art::RoundedBox(def.place.size, def.radius, def.thickness);
  return image;
}

Text* UiBuilder::AddLabel(GameObject* obj, float font, const std::string& text,
                          const std::string& colour, bool bold) {
  Text* label = UiText(obj, text, font, c_.Colour(colour));
  if (bold) label->style = Text::Style::Bold;
  return label;
}

// The same path must exist in both the nodes and the texts, or a miss is recorded.
Text* UiBuilder::Label(const std::string& path, GameObject* parent, const std::string& colour,
                       bool bold) {
  return Field(path, parent, c_.Text(path), colour, bold);
}

Text* UiBuilder::Field(const std::string& path, GameObject* parent, const std::string& text,
                       const std::string& colour, bool bold) {
  return AddLabel(Node(path, parent), c_.Node(path).font, text, colour, bold);
}

// `fontPath` lends only its font size; the placement of that node is not used.
Text* UiBuilder::FillLabel(GameObject* obj, const std::string& fontPath, const std::string& text,
                           const std::string& colour, bool bold) {
  return AddLabel(UiFill("Label", obj), c_.Node(fontPath).font, text, colour, bold);
}

Button* UiBuilder::PushButton(const std::string& path, GameObject* parent,
                              const std::string& colour, const std::string& ink,
                              const std::string& handler, std::function<void(int)> action) {
  GameObject* obj = Node(path, parent);
  Box(obj, path, colour);
  AddLabel(LabelPlace(path, obj), c_.Node(path).font, c_.Text(path), ink, true);
  return UiButton(obj, handler, std::move(action));
}

// HasNode asks without recording a miss. Calling Node directly would turn every button without its
// own label place into a content error.
GameObject* UiBuilder::LabelPlace(const std::string& path, GameObject* obj) {
  // A button may give its label a place of its own, to leave room for a second line or an icon.
  const std::string labelPath = path + "/Label";
  return c_.HasNode(labelPath) ? Node(labelPath, obj) : UiFill("Label", obj);
}

// Unlike the label's place, the "/Icon" node is required: without it a miss is recorded.
void UiBuilder::Icon(const std::string& path, GameObject* button, const std::string& icon,
                     const std::string& colour) {
  UiImage(Node(path + "/Icon", button), c_.Colour(colour), false)->sprite = ui_art::Icon(icon);
}

Toggle* UiBuilder::Switch(const std::string& path, GameObject* parent, const std::string& offBadge,
                          const std::string& handler, std::function<void(int)> action) {
  GameObject* obj = Node(path, parent);
  Box(obj, path, "card");
  AddLabel(LabelPlace(path, obj), c_.Node(path).font, c_.Text(path), "ink", true);
  GameObject* badge = Node(offBadge, obj);
  // The badge lies over the switch, so it must not catch presses meant for the switch.
  Box(badge, offBadge, "mark")->raycastTarget = false;
  AddLabel(UiFill("Label", badge), c_.Node(offBadge).font, c_.Text(offBadge), "light", true);
  auto* toggle = obj->AddComponent<Toggle>();
  toggle->handler = handler;
  toggle->action = std::move(action);
  // Set before SetOn, so that the starting off state can reach the badge.
  toggle->onGraphic = badge;
  toggle->SetOn(false);
  return toggle;
}

GameObject* UiBuilder::WindowRoot(const std::string& name, GameObject* canvas,
                                  const std::string& backdrop) {
  GameObject* obj = UiFill(name, canvas);
  obj->GetComponent<RectTransform>()->childrenInColumn = true;  // the backdrop covers it all
  if (!backdrop.empty()) UiImage(obj, c_.Colour(backdrop));
  obj->SetActive(false);
  return obj;
}

GameObject* UiBuilder::ArrivingPanel(GameObject* window) {
  GameObject* panel = UiFill("Panel", window);
  auto* arrival = window->AddComponent<WindowArrival>();
  // This is the image WindowRoot put on the window, so the root must come first. With an empty
  // backdrop name WindowRoot adds none.
  arrival->m_backdrop = window->GetComponent<Image>();
  arrival->m_panel = panel;
  return panel;
}
