// The one entry for input events, used alike by the window's callbacks and by headless scripts
// and tests: it keeps the state that Input:: reports and passes presses to the widgets.
#pragma once

#include <functional>
#include <optional>
#include <string>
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

/// What reaches the game from the player, told as it happens (the run's replay recorder). Any
/// member may be empty. Cleared when a run starts and ends.
struct InputTap {
  /// The full-screen press control was pressed (true) or let go.
  std::function<void(bool down)> press;
  /// A button's click went through (it was visible, enabled and interactable).
  std::function<void(const std::string& handler, std::optional<int> argument)> click;
  /// A key went down or up (repeats left out).
  std::function<void(Key key, bool down)> key;
};
void SetTap(InputTap tap);
const InputTap& CurrentTap();

/// While set, the device's input reaches the game no more: its keys go to `controls` (repeats
/// left out) and its pointer to nothing, as when a replay plays the run's own input. Empty:
/// the device plays again. Cleared when a run starts and ends.
void SetDeviceControls(std::function<void(Key key, bool down)> controls);
/// A key change that a replay plays back: what Input:: reports of the key, without the press
/// that Space also gives (the replay plays that press itself).
void ReplayKey(Key key, bool down);

/// The key named `name` as scripts write it ("space", "escape", "f11", "w"...); case ignored.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine::input
