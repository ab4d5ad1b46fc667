// One run of the game: engine, stores and scene, driven one frame at a time by a frame driver
// (the headless loop here; a window's loop or a browser's animation callback elsewhere).
#pragma once

#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "app/check_point_capture.h"
#include "app/command_line.h"
#include "app/replay_file.h"
#include "app/replay_header.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/run_services.h"
#include "app/script.h"
#include "engine/core/run_context.h"
#include "platform/json.h"
#include "platform/start_steps.h"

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
  /// Start a slice at a time, for a caller that spreads its start over frames: runs its steps
  /// for about `seconds` (at least one step), the same steps in the same order as Start. False
  /// as Start is; call again while not started().
  bool StartSlice(double seconds);
  bool started() const;
  const std::string& error() const { return error_; }

  /// One frame of `realSeconds` (frame drivers give whole 1/720 s: the unit replays keep);
  /// false once the run has reached its end. With --screenshot the last frame is written out
  /// after it is drawn. A replay steps its own frame times, whatever `realSeconds` says.
  /// `draw` false skips the picture (a replay catching up); play is the same either way.
  bool Frame(float realSeconds, bool draw = true);
  /// Draws the last frame again without stepping (a paused replay).
  void Redraw();
  /// Runs frames at the headless step until the end; returns the exit code.
  int RunHeadless();
  /// Ends the run: keeps its replay (KeepRun) and says how a replay played back went. Returns
  /// the exit code: 0; 1 once a screenshot that was asked for could not be written; 2 when
  /// --record cannot be written; 3 when a verified replay differed. After the last frame.
  int Finish();
  /// Writes the run's replay so far to --record and among the data folder's kept runs; a later
  /// call replaces what the run wrote before. False (said on stderr) when --record fails.
  bool KeepRun();
  /// While a replay plays back: empty as long as it matches, else the frame and what differs
  /// (the end state too, once played to its end).
  const std::string& replayDifference();
  /// A replay was played back to its last frame.
  bool replayFinished() const;

  /// While a replay plays back: the next frame's time in seconds; nullopt otherwise.
  std::optional<float> nextReplayFrame();
  /// The hash of the run so far: its check points and where it stands (FoldCheckPoint), 8 hex
  /// digits. A replay played back on any build gives the hash of the run it recorded.
  std::string runHash() const;
  /// The run's replay so far, as a file holds it (the page's share link), or the replay being
  /// played back; empty when the run is not recorded.
  std::string RecordedReplay() const;

  /// Where the player stands: level, scores, best, money, skin, figures killed and bricks of
  /// the run, frames played. The run's last trace line holds the same fields. Once started.
  Json State() const;

  RunServices& services() { return *services_; }
  const Options& options() const { return options_; }
  int frames() const { return frames_; }

 private:
  bool ReachedEnd() const;
  /// State() as a replay's end keeps it.
  Json EndState() const;
  void TraceFinalState();
  /// Locks the data folder and opens the player's store in it; false (error_) when it cannot.
  bool OpenPlayerStore();
  bool StartReplay();
  /// The pieces of the start, in order: stores, trace and script; the run's backends; the
  /// engine with the player's level and quality.
  bool StartServices();
  void InstallServices();
  void StartEngine();
  void StartRecording(const RunStart& start);
  void CheckSecond();

  Options options_;
  std::string error_;
  /// Held from Start to the end of the process's game: one game per data folder. Let go only
  /// once the run has closed its store.
  std::unique_ptr<engine::DataDirLock> dataLock_;
  engine::RunContext run_;
  std::unique_ptr<RunServices> services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<StartSteps> startSteps_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> player_;
  std::optional<RunStart> replayStart_;  // read from the replay's header
  RunStart runStart_;                    // how this run started, for its recording
  std::string verifyFailure_;            // the first check point that differed
  ScreenInfo recordedScreen_;
  double wallStart_ = 0;
  int frames_ = 0;
  int checkedSeconds_ = 0;
  uint32_t runHash_ = kRunHashStart;
  bool screenshotFailed_ = false;
};

}  // namespace app
