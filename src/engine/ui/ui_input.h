// Presses into the widgets: hit-testing of screen points, clicks, the full-screen press control
// and the lookup of a visible widget by handler name (scripts). Window and headless input feed
// the same calls.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

/// The active canvases of the current scene, topmost first: higher sorting order first, and
/// among equal orders the later one in the scene. Cost: a walk up to the root per canvas.
std::vector<Canvas*> CanvasesTopFirst();
/// The object whose image or label (raycast target) is topmost under the screen point.
GameObject* HitTest(Vec2 screenPoint);

/// Pointer (mouse button, touch) down at a screen point: the topmost widget under it takes the
/// press; a press control reports it at once.
void PointerDown(Vec2 screenPoint);
/// Pointer up: a press control reports the release wherever the pointer is; a selectable is
/// clicked when the pointer is still over it.
void PointerUp(Vec2 screenPoint);
/// Presses (true) or releases the first active full-screen press control, without a point
/// (Space, scripts, the bot). The press goes through the same hit test as a pointer at the
/// control's middle: false when something else is hit there, when there is no control or
/// when nothing changed.
bool PressFullScreen(bool down);
/// Presses or releases the first active full-screen press control without a hit test: a replay
/// plays back a press that is known to have reached the control. False when nothing changed.
bool PressFullScreenDirect(bool down);

/// The topmost active, enabled and interactable selectable with this handler (and argument, if
/// given); null when none is visible.
Selectable* FindVisible(std::string_view handler, std::optional<int> argument = std::nullopt);

/// Forgets pending presses (a new scene, lost focus) without reporting releases.
void ResetPointer();

}  // namespace engine::ui
