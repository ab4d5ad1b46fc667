/*
 * Input arrives through the engine's tap, and Add stamps it with the number of frames begun so
 * far. BeginFrame raises that number, so its place between two inputs decides which frame each
 * belongs to.
 */
#include "app/replay_recorder.h"

#include "engine/input/input_feed.h"

namespace app {

ReplayRecorder::ReplayRecorder(Json header) {
  replay_.header = std::move(header);
  using Kind = ReplayInput::Kind;
  engine::input::SetTap(
      {.press = [this](bool down) { Add({.kind = down ? Kind::Press : Kind::Release}); },
       .click =
           [this](const std::string& handler, std::optional<int> argument) {
             Add({.kind = Kind::Click, .handler = handler, .argument = argument});
           },
       .key =
           [this](Key key, bool down) {
             // Full screen and quitting belong to the window; nothing in play reads them.
             if (key == Key::Escape || key == Key::F11) return;
             Add({.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key});
           }});
}

ReplayRecorder::~ReplayRecorder() {
  // The tap's lambdas hold this object's address, so they must go before it does.
  engine::input::SetTap({});
}

void ReplayRecorder::BeginFrame(int units) {
  ++begun_;
  // Equal neighbours share an entry: times 12, 12, 6 are stored as {2, 12}, {1, 6}.
  if (!replay_.frameTimes.empty() && replay_.frameTimes.back().units == units)
    ++replay_.frameTimes.back().count;
  else
    replay_.frameTimes.push_back({.count = 1, .units = units});
}

void ReplayRecorder::Screen(int width, int height) {
  Add({.kind = ReplayInput::Kind::Screen, .width = width, .height = height});
}

void ReplayRecorder::Add(ReplayInput input) {
  input.frame = begun_;
  replay_.inputs.push_back(std::move(input));
}

// After five BeginFrame calls, input of frames 0 to 4 stays and frame 5's is dropped, from the
// copy only.
Replay ReplayRecorder::Take(Json end) const {
  Replay replay = replay_;
  // Input after the last frame never reached a step.
  std::erase_if(replay.inputs, [this](const ReplayInput& in) { return in.frame >= begun_; });
  replay.end = std::move(end);
  return replay;
}

}  // namespace app
