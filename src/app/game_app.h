// One run of the game: engine, stores and scene, driven one frame at a time by a frame driver
// (the headless loop here; a window's loop or a browser's animation callback elsewhere).
#pragma once

#include <memory>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

class GameApp {
 public:
  explicit GameApp(const Options& options);
  ~GameApp();

  /// One frame of `realSeconds`; false once the run has reached its end.
  bool Frame(float realSeconds);
  /// Runs frames at the headless step until the end; returns the exit code.
  int RunHeadless();

 private:
  bool ReachedEnd() const;

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  int frames_ = 0;
};

}  // namespace app
