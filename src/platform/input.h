// Keyboard and mouse as the game reads them during a frame. The full-screen press control is a
// widget (PressControl, platform/ui.h); mouse, touch, Space and scripts all reach it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/types.h"

enum class Key : uint8_t { Space, Escape, F11, W, A, S, D, Q, E, R, C, F1, Right, Count };
enum class MouseAxis : uint8_t { X, Y };  // "Mouse X": right is positive; "Mouse Y": up

namespace Input {
/// True while `key` is held.
bool GetKey(Key key);
/// True in the frame in which `key` went down (also for a press and release within one frame).
bool GetKeyDown(Key key);
/// True in the frame in which `key` went up.
bool GetKeyUp(Key key);
/// This frame's mouse movement along `axis`, 0.1 per pixel; 0 without a mouse.
float GetAxis(MouseAxis axis);
/// The key named `name` as scripts and content files write it ("space", "escape", "f11", "w",
/// "c"...; case ignored); nullopt for a name no key has. Cheap, any thread.
std::optional<Key> KeyNamed(std::string_view name);
/// True while the pointer (left mouse button or a touch) is down.
bool pointerHeld();
/// The pointer's last position in screen pixels from the lower-left corner.
Vec2 pointerPosition();
}  // namespace Input
