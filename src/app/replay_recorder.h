// Records the run being played as a replay: every input that reaches the game (through the
// engine's input tap), each frame's time and the check points.
#pragma once

#include "app/replay_file.h"

namespace app {

class ReplayRecorder {
 public:
  /// Starts listening to the input; `header` says where the run starts.
  explicit ReplayRecorder(Json header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The next frame steps `units` (1/720 s each). Input before this call belongs to that
  /// frame, input after it to the one after.
  void BeginFrame(int units);
  /// The window took a new size: the game sees it from the next frame on.
  void Screen(int width, int height);
  void Check(const CheckPoint& check) { replay_.checks.push_back(check); }

  /// The replay so far, ending with `end` (GameApp::State). The recording goes on.
  Replay Take(Json end) const;

 private:
  void Add(ReplayInput input);

  Replay replay_;
  int begun_ = 0;  // frames begun: the frame that input now belongs to
};

}  // namespace app
