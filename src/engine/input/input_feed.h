// The one entry for input events, used alike by the window's callbacks and by headless scripts
// and tests: it keeps the state that Input:: reports and passes presses to the widgets.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input.h"

namespace engine::input {

/// A key went down or up. Space also presses and releases the full-screen press control.
void KeyEvent(Key key, bool down);
/// The mouse moved by `delta` pixels (x right, y up) since the last event.
void MouseMoved(Vec2 delta);
/// The pointer moved to `screenPoint` (pixels from the lower-left corner) without a press change.
void PointerMoved(Vec2 screenPoint);
/// The pointer went down or up at `screenPoint`; the widgets there take the press.
void PointerEvent(Vec2 screenPoint, bool down);
/// The press and every key still held are released, as the player would release them: the
/// window lost focus.
void ReleaseHeld();
/// Ends the input frame after the game's update: clears key edges and mouse movement.
void EndFrame();
/// Lets go of everything without reporting it (lost focus, a new engine).
void Reset();

/// The key named `name` as scripts write it ("space", "escape", "f11", "w"...); case ignored.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine::input
