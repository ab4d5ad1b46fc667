/*
 * Creates widget objects and gives them their components. UiNode makes the object with its
 * RectTransform and UiFill goes through it, while the image, text and button helpers add to an
 * object that already exists.
 */
#include "scene/ui_nodes.h"

GameObject* UiNode(const std::string& name, GameObject* parent, const UiPlace& place) {
  GameObject* obj = CreateObject(name, parent);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->anchorMin = place.anchorMin;
  rect->anchorMax = place.anchorMax;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  rect->pivot = place.pivot;
  return obj;
}

GameObject* UiFill(const std::string& name, GameObject* parent) {
  // Anchors on the parent's corners with a zero sizeDelta make the rectangle follow the parent at
  // any size; the omitted pivot falls back to the centred default of UiPlace.
  return UiNode(name, parent, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
}

Image* UiImage(GameObject* obj, const Color& color, bool raycastTarget) {
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

Text* UiText(GameObject* obj, const std::string& text, float fontSize, const Color& color) {
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

Button* UiButton(GameObject* obj, const std::string& handler, std::function<void(int)> action) {
  auto* button = obj->AddComponent<Button>();
  button->handler = handler;
  button->action = std::move(action);
  return button;
}
