// One run of the game: engine, stores and scene, driven one frame at a time by a frame driver
// (the headless loop here; a window's loop or a browser's animation callback elsewhere).
#pragma once

#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/run_services.h"
#include "app/script.h"
#include "engine/core/run_context.h"
#include "platform/json.h"

namespace engine {
class DataDirLock;
class Engine;
}  // namespace engine

namespace app {

class GameApp {
 public:
  /// Begins the run, as a new launch would: a frame driver installs its backends (renderer,
  /// audio device) after this, and they serve this run alone.
  explicit GameApp(const Options& options);
  ~GameApp();

  /// Opens stores, trace and script and builds the scene. False with `error()` set when an
  /// input file is broken; the run must not go on then.
  bool Start();
  /// Start in two halves, for a caller that spreads its start over frames: the stores, trace,
  /// script and services, then the scene. Each false as Start is; the second only after a
  /// first that returned true.
  bool StartServices();
  bool BuildScene();
  const std::string& error() const { return error_; }

  /// One frame of `realSeconds`; false once the run has reached its end. With --screenshot
  /// the last frame is written out after it is drawn.
  bool Frame(float realSeconds);
  /// Runs frames at the headless step until the end; returns the exit code.
  int RunHeadless();
  /// 0, or 1 once a screenshot that was asked for could not be written.
  int exitCode() const { return screenshotFailed_ ? 1 : 0; }

  /// Where the player stands: level, scores, best, money, skin, figures killed and bricks of
  /// the run, frames played. The run's last trace line holds the same fields. Once started.
  Json State() const;

  RunServices& services() { return *services_; }
  int frames() const { return frames_; }

 private:
  bool ReachedEnd() const;
  void TraceFinalState();

  Options options_;
  std::string error_;
  /// Held from Start to the end of the process's game: one game per data folder. Let go only
  /// once the run has closed its store.
  std::unique_ptr<engine::DataDirLock> dataLock_;
  engine::RunContext run_;
  std::unique_ptr<RunServices> services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<AutoplayBot> bot_;
  double wallStart_ = 0;
  int frames_ = 0;
  bool screenshotFailed_ = false;
};

}  // namespace app
