// A replay: everything that makes a run what it was (where it started, the input by frame, each
// frame's time) and what it should come to (check points each second, the end state). The file
// is small and binary; the README's "Replays" section gives its layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/json.h"
#include "platform/result.h"

namespace app {

/// Bumped whenever a replay of the old layout could not be read right by the new code.
constexpr int kReplayFormatVersion = 1;

/// One input that reached the game, before the step of frame `frame` (0 is the first frame).
struct ReplayInput {
  enum class Kind : uint8_t { Press, Release, Click, KeyDown, KeyUp, Screen };
  int frame = 0;
  Kind kind = Kind::Press;
  std::string handler;          // Click
  std::optional<int> argument;  // Click
  Key key = Key::Space;         // KeyDown, KeyUp
  int width = 0, height = 0;    // Screen: the window's new size in pixels
  bool operator==(const ReplayInput&) const = default;
};

/// `count` frames in a row that each stepped `units` / kFrameTimeUnits seconds.
struct FrameTimeRun {
  int count = 0;
  int units = 0;
  bool operator==(const FrameTimeRun&) const = default;
};

/// Frame times are whole multiples of this fraction of a second: 1/720 s divides the frames of
/// the usual display rates (60, 90, 120, 144, 240 Hz) exactly.
constexpr int kFrameTimeUnits = 720;
/// The step of a headless frame, 1/60 s, in units.
constexpr int kHeadlessFrameUnits = kFrameTimeUnits / 60;

/// Where the run stands at the end of frame `frame`: the figures in the clear (so a failed check
/// can say which differs), the rest as hashes.
struct CheckPoint {
  int frame = 0;
  int level = 0;
  int score = 0;
  int killed = 0;
  int bricks = 0;
  uint32_t ball = 0;    // the ball's place
  uint32_t scene = 0;   // every object's active flag and local transform, bodies' velocities
  uint32_t random = 0;  // the random generator's state
  bool operator==(const CheckPoint&) const = default;
};

struct Replay {
  /// format, build, seed, level, date, ads, quality, remote, store (see the README).
  Json header = Json::object();
  std::vector<FrameTimeRun> frameTimes;
  std::vector<ReplayInput> inputs;  // in the order they happened
  std::vector<CheckPoint> checks;
  /// level, score, best, money, killed (figures broken): GameApp::State at the last frame.
  Json end = Json::object();

  int frameCount() const;
  /// Seconds of play: the sum of the frame times.
  double seconds() const;
};

/// The file's bytes.
std::string EncodeReplay(const Replay& replay);
/// The replay in `bytes`. A file that is not a replay, one of another format version, or one
/// whose checksum or layout does not hold fails with a message that says which; nothing of a
/// damaged file is used.
Result<Replay> DecodeReplay(std::string_view bytes);

/// Largest replay file read: two hours of the busiest play stay far below it.
constexpr size_t kMaxReplayBytes = 4u << 20;

}  // namespace app
