// Small builders for widget trees laid out in canvas units (1080 x 1920 reference).
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

struct UiPlace {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};

/// A widget object under `parent`, placed by `place`.
GameObject* UiNode(const std::string& name, GameObject* parent, const UiPlace& place);
/// A widget stretched over its parent's whole rectangle.
GameObject* UiFill(const std::string& name, GameObject* parent);
Image* UiImage(GameObject* obj, const Color& color, bool raycastTarget = true);
Text* UiText(GameObject* obj, const std::string& text, float fontSize, const Color& color);
/// A button on `obj` calling `action` under the handler name scripts and tests click.
Button* UiButton(GameObject* obj, const std::string& handler, std::function<void(int)> action);
