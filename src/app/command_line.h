// The command line of ringfall: a stable contract that tests and tools rely on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace app {

enum class AdsMode { Fill, NoFill, Offline };

/// A human-like autoplay: it acts `reaction` seconds after what it saw and misses each press and
/// release by a normal error of sd `timingError` seconds. The human one's reaction varies
/// (lognormal about `reaction` with log-sd `reactionSpread`), one plan in `1 / hesitation` waits
/// `hesitationSeconds` longer, and a release comes `lateAtFullSpeed` late at the ball's full
/// speed, in proportion below it.
struct PlayerModel {
  float reaction = 0.25f;
  float timingError = 0.06f;
  float reactionSpread = 0;
  float hesitation = 0;
  float hesitationSeconds[2] = {0, 0};
  float lateAtFullSpeed = 0;

  /// The models by name: "steady" (the one above) and "human"; none for another name.
  static std::optional<PlayerModel> Named(const std::string& name);
};

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the platform's data directory
  std::optional<int> seed;
  std::optional<int> level;
  std::string scriptFile;
  std::string traceFile;
  bool traceMotion = false;  // a `motion` line in the trace every frame
  bool autoplay = false;
  std::optional<PlayerModel> player;  // unset: the bot plays perfectly
  bool untilFinish = false;           // end the run at the first completed level
  std::optional<float> seconds;
  std::optional<int> frames;
  std::string remoteSettings;  // URL or file
  std::string screenshotFile;
  AdsMode ads = AdsMode::Fill;
  bool adsGiven = false;  // --ads was on the line
  /// The calendar's start; none: the real local date and time.
  std::optional<LocalDateTime> date;
  std::optional<int> quality;                 // a level of data/quality.json; none: the highest
  bool glCheck = false;                       // ask the GL driver for errors after every frame
  std::optional<std::pair<int, int>> window;  // the window's width and height; none: portrait
  std::string recordFile;                     // --record: the run's replay goes there
  std::string replayFile;                     // --replay: the run is that replay, played back
  bool verify = false;                        // --verify: the replay must meet every check point
  /// The run joins the data folder's kept replays (never a replay's own playback).
  bool keepReplays = true;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The synopsis, shown with an error.
const char* Usage();
/// The synopsis, one line on each option and the keys: --help.
const char* Help();

}  // namespace app
