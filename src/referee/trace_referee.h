// The referee of play: reads a run's trace line by line and reports every broken invariant of
// play (a figure broken out of order or without a press, a finish before the road is cleared,
// a second end of one attempt, a falling score, a level skipped, a window closed unopened, play
// that goes nowhere). The tool `referee` and the tests share it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/json.h"

namespace referee {

/// One broken invariant: when, which rule, and the values that broke it.
struct Violation {
  double t = 0;
  std::string rule;
  std::string detail;
};

/// "12.345: rule: detail".
std::string Describe(const Violation& v);

class TraceReferee {
 public:
  /// The longest play without a break, a crash or a finish, in game seconds.
  static constexpr double kLongestStall = 60;
  /// How long after a release the ball may still break a figure, in game seconds.
  static constexpr double kBreakAfterRelease = 0.1;

  /// Judges the next line of the trace (an object with "t" and "kind"); the play clock runs on
  /// to each line, so a trace ends with its last line (the exit's "state").
  void Line(const Json& line);
  const std::vector<Violation>& violations() const { return violations_; }

 private:
  void Fail(double t, const char* rule, std::string detail);
  /// Runs the stall clock on to `t`.
  void Advance(double t);
  /// A break, a crash, a finish or a new attempt: play went somewhere.
  void Progress() {
    stall_ = 0;
    stallTold_ = false;
  }
  bool RoadCleared() const { return broken_ == figures_ && figures_ > 0; }
  void Road(double t, const Json& line);
  void Break(double t, const Json& line);
  void End(double t, bool finish, const Json& line);
  void Score(double t, const Json& line, const char* field);
  void Window(double t, const Json& line);

  std::vector<Violation> violations_;
  double now_ = 0;
  // The road in play.
  bool haveRoad_ = false;
  int level_ = 0;
  int figures_ = 0;
  int broken_ = 0;
  int lastFigure_ = -1;  // the deepest figure broken on this road
  bool won_ = false;     // this road's level was completed
  // The attempt on it: from a road or a continue to a crash or a finish.
  bool inAttempt_ = false;
  const char* endedBy_ = "";
  double endedAt_ = 0;
  // Input that reached the ball.
  bool pressed_ = false;
  double releasedAt_ = -1;
  // Play without progress: held time, and all time once nothing stands before the finish.
  double stall_ = 0;
  bool stallTold_ = false;
  // The score of the run; a crash ends the run.
  bool haveScore_ = false;
  long long score_ = 0;
  std::map<std::string, bool> windows_;
};

/// Every violation in `lines`, a whole trace in order.
std::vector<Violation> Judge(const std::vector<Json>& lines);

}  // namespace referee
