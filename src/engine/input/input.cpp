/*
 * Holds keys, one-frame key edges, mouse travel and the pointer in one static state, which device
 * events and replays write and the Input getters read. KeyEvent and PointerEvent drop repeats and
 * pass changes on to the ui. EndFrame has to come after the game has read the frame, because it
 * clears edges and travel. While device controls are set, device events leave the state alone and
 * only ReplayKey still changes keys.
 */
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/input/input_feed.h"
#include "engine/ui/ui_input.h"
#include "platform/run_state.h"

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr float kMouseUnitsPerPixel = 0.1f;

struct InputState {
  std::array<bool, kKeys> held{}, down{}, up{};
  Vec2 mouseDelta{0, 0};
  Vec2 pointer{0, 0};
  bool pointerHeld = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// `controlsHeld` tracks the device's keys apart from InputState, which belongs to the replay while
// device controls are set.
struct Listeners {
  engine::input::InputTap tap;
  std::function<void(Key, bool)> deviceControls;
  std::array<bool, static_cast<size_t>(Key::Count)> controlsHeld{};
};

Listeners& Listening() {
  static Listeners listeners;
  return listeners;
}

void ClearListeners() {
  Listening() = {};
}

size_t Index(Key key) {
  return static_cast<size_t>(key);
}

// Listed in the order of Key, because KeyFromName casts the index found here straight to a Key.
constexpr std::string_view kKeyNames[kKeys] = {"space", "escape", "f11", "w", "a",  "s",    "d",
                                               "q",     "e",      "r",   "c", "f1", "right"};

// A key or press still held when a run ends is not held in the next.
[[maybe_unused]] const bool kReset = RunState::ResetEachRun(&engine::input::Reset);
// Separate from Reset, which lets go of keys and pointer but keeps the tap and the device
// controls.
[[maybe_unused]] const bool kResetListeners = RunState::ResetEachRun(&ClearListeners);

// Key state as the game reads it; true when it changed.
bool SetKey(Key key, bool down) {
  InputState& s = State();
  const size_t i = Index(key);
  if (s.held[i] == down) return false;  // key repeat
  // A press and release within one frame leave the key not held but both edges set, so a quick tap
  // is still seen.
  s.held[i] = down;
  (down ? s.down : s.up)[i] = true;
  return true;
}

}  // namespace

namespace Input {

bool GetKey(Key key) {
  return key < Key::Count && State().held[Index(key)];
}
bool GetKeyDown(Key key) {
  return key < Key::Count && State().down[Index(key)];
}
bool GetKeyUp(Key key) {
  return key < Key::Count && State().up[Index(key)];
}

// Travel since the last EndFrame: 25 pixels give 2.5.
float GetAxis(MouseAxis axis) {
  const Vec2 d = State().mouseDelta * kMouseUnitsPerPixel;
  return axis == MouseAxis::X ? d.x : d.y;
}

std::optional<Key> KeyNamed(std::string_view name) {
  return engine::input::KeyFromName(name);
}

bool pointerHeld() {
  return State().pointerHeld;
}
Vec2 pointerPosition() {
  return State().pointer;
}

}  // namespace Input

namespace engine::input {

void SetTap(InputTap tap) {
  Listening().tap = std::move(tap);
}

const InputTap& CurrentTap() {
  return Listening().tap;
}

void SetDeviceControls(std::function<void(Key key, bool down)> controls) {
  Listening().deviceControls = std::move(controls);
  Listening().controlsHeld = {};
}

void ReplayKey(Key key, bool down) {
  if (key < Key::Count) SetKey(key, down);
}

void KeyEvent(Key key, bool down) {
  if (key >= Key::Count) return;
  if (Listeners& l = Listening(); l.deviceControls) {
    // exchange stores the new state and returns the old, so down, down, up makes two calls.
    if (std::exchange(l.controlsHeld[Index(key)], down) != down) l.deviceControls(key, down);
    return;
  }
  if (!SetKey(key, down)) return;
  if (const InputTap& tap = CurrentTap(); tap.key) tap.key(key, down);
  if (key == Key::Space) engine::ui::PressFullScreen(down);
}

void MouseMoved(Vec2 delta) {
  if (Listening().deviceControls) return;
  State().mouseDelta += delta;
}

void PointerMoved(Vec2 screenPoint) {
  if (Listening().deviceControls) return;
  State().pointer = screenPoint;
}

void PointerEvent(Vec2 screenPoint, bool down) {
  if (Listening().deviceControls) return;
  InputState& s = State();
  // The position is taken even when the press has not changed; the widgets hear only of changes.
  s.pointer = screenPoint;
  if (s.pointerHeld == down) return;
  s.pointerHeld = down;
  if (down)
    engine::ui::PointerDown(screenPoint);
  else
    engine::ui::PointerUp(screenPoint);
}

void EndFrame() {
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDelta = {0, 0};
}

void Reset() {
  State() = {};
  engine::ui::ResetPointer();
}

// Goes through the ordinary events, so up edges, the tap and the widgets see each release, unlike
// with Reset.
void ReleaseHeld() {
  if (Input::pointerHeld()) PointerEvent(Input::pointerPosition(), false);
  for (size_t k = 0; k < kKeys; ++k)
    if (Input::GetKey(static_cast<Key>(k))) KeyEvent(static_cast<Key>(k), false);
}

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values, hence the unsigned cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t i = 0; i < kKeys; ++i)
    if (kKeyNames[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine::input
