/*
 * Checks a play trace by replaying it into a small model of road, attempt, input, score and
 * windows. Judge feeds the lines in order to one referee; Line first runs the stall clock up to
 * the line's time, then hands the line to the handler for its kind. The handlers compare the line
 * with the state left by earlier lines, record mismatches through Fail and then take over the new
 * values, so judging goes on after a violation.
 */
#include "referee/trace_referee.h"

#include <cstdio>

namespace referee {

namespace {
// Trace times are written to the millisecond.
constexpr double kTimeSlack = 0.0015;

// Text beyond 255 characters is cut off, which is why Describe appends the detail outside this
// call.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

long long Integer(const Json& line, const char* field, long long otherwise = -1) {
  const auto it = line.find(field);
  return it != line.end() && it->is_number() ? it->get<long long>() : otherwise;
}
}  // namespace

std::string Describe(const Violation& v) {
  return Format("%.3f: %s: ", v.t, v.rule.c_str()) + v.detail;
}

void TraceReferee::Fail(double t, const char* rule, std::string detail) {
  violations_.push_back({t, rule, std::move(detail)});
}

void TraceReferee::Advance(double t) {
  // A line without a time, or with an earlier one, leaves the clock where it is, so time never
  // counts twice.
  if (t <= now_) return;
  // Held, the ball breaks, crashes or lands within a second; with the road cleared the
  // bounce alone must bring it to the finish.
  if (inAttempt_ && (pressed_ || RoadCleared())) {
    // The violation is dated to the moment the limit was passed, not to the line that showed it:
    // with 50 s stalled at 100 and the next line at 115, it is told at 110.
    const double before = stall_;
    stall_ += t - now_;
    if (stall_ > kLongestStall + kTimeSlack && !stallTold_) {
      stallTold_ = true;
      Fail(now_ + kLongestStall - before, "stall",
           Format("%.0f s of play on level %d without a break, a crash or a finish (%s, %d of "
                  "%d figures broken)",
                  kLongestStall, level_, pressed_ ? "held" : "let go", broken_, figures_));
    }
  }
  now_ = t;
}

void TraceReferee::Line(const Json& line) {
  if (!line.is_object()) return;
  const auto at = line.find("t");
  const double t = at != line.end() && at->is_number() ? at->get<double>() : now_;
  // Must come before the kind is handled: the time up to this line belongs to the old state, so a
  // break that ends a 70 s stall still leaves the stall reported.
  Advance(t);
  const std::string kind = line.value("kind", "");
  if (kind == "road") {
    Road(t, line);
  } else if (kind == "continue") {
    if (inAttempt_) Fail(t, "one-end", "a continue while the attempt was still on");
    // The ball starts again as from its rest, whatever is held.
    inAttempt_ = true;
    pressed_ = false;
    releasedAt_ = -1;
    Progress();
  } else if (kind == "press") {
    pressed_ = true;
  } else if (kind == "release") {
    pressed_ = false;
    releasedAt_ = t;
  } else if (kind == "break") {
    Break(t, line);
  } else if (kind == "crash" || kind == "finish") {
    End(t, kind == "finish", line);
  } else if (kind == "window") {
    Window(t, line);
  } else if (kind == "state") {
    Score(t, line, "scores");
    const long long level = Integer(line, "level");
    if (haveRoad_ && level != level_)
      Fail(t, "level-step",
           Format("the run ended on level %lld while its road was level %d", level, level_));
  }
  if (const auto money = line.find("money"); money != line.end() && money->is_number()) {
    if (money->get<double>() < 0)
      Fail(t, "money", Format("money %.2f is below 0", money->get<double>()));
  }
}

void TraceReferee::Road(double t, const Json& line) {
  const long long level = Integer(line, "level");
  // After a win of level 4 only 5 passes; without a win only 4 again.
  if (haveRoad_ && level != level_ + (won_ ? 1 : 0))
    Fail(t, "level-step",
         won_ ? Format("level %lld was built after the win of level %d", level, level_)
              : Format("level %lld was built after level %d without a win", level, level_));
  haveRoad_ = true;
  level_ = static_cast<int>(level);
  figures_ = static_cast<int>(Integer(line, "figures", 0));
  broken_ = 0;
  lastFigure_ = -1;
  won_ = false;
  inAttempt_ = true;
  // A new road starts the ball at rest, whatever is held.
  pressed_ = false;
  releasedAt_ = -1;
  Progress();
}

void TraceReferee::Break(double t, const Json& line) {
  const long long figure = Integer(line, "figure");
  if (!haveRoad_) {
    Fail(t, "break-order", Format("figure %lld broke before any road was built", figure));
  } else if (figure <= lastFigure_) {
    // Gaps pass here: figure 5 may follow 3, but broken_ then stays one short and the finish is
    // reported as early.
    Fail(t, "break-order",
         Format("figure %lld broke after figure %d of level %d", figure, lastFigure_, level_));
  } else if (figure >= figures_) {
    Fail(t, "break-order",
         Format("figure %lld broke on a road of %d figures (level %d)", figure, figures_, level_));
  }
  if (!inAttempt_)
    Fail(t, "one-end",
         Format("figure %lld broke after the %s at %.3f", figure, endedBy_, endedAt_));
  // With a release at 12.000, a break at 12.101 passes and one at 12.102 fails, since the slack
  // covers millisecond rounding.
  if (!pressed_ && (releasedAt_ < 0 || t - releasedAt_ > kBreakAfterRelease + kTimeSlack))
    Fail(t, "break-unpressed",
         releasedAt_ < 0
             ? Format("figure %lld broke with nothing pressed on this attempt", figure)
             : Format("figure %lld broke %.3f s after the release at %.3f (at most %.1f s)", figure,
                      t - releasedAt_, releasedAt_, kBreakAfterRelease));
  // Kept at the deepest figure, so a break out of order does not lower the bar for later ones.
  if (figure > lastFigure_) lastFigure_ = static_cast<int>(figure);
  ++broken_;
  Score(t, line, "score");
  Progress();
}

void TraceReferee::End(double t, bool finish, const Json& line) {
  const char* kind = finish ? "finish" : "crash";
  if (!inAttempt_)
    Fail(t, "one-end", Format("a %s after the %s at %.3f", kind, endedBy_, endedAt_));
  if (finish && haveRoad_) {
    const long long level = Integer(line, "level");
    if (level != level_)
      Fail(t, "level-step", Format("level %lld finished on a road of level %d", level, level_));
    if (!RoadCleared())
      Fail(t, "finish-early",
           Format("level %d finished with %d of %d figures broken", level_, broken_, figures_));
    // Set even for an early finish, so the next level's road is not reported as well.
    won_ = true;
  }
  inAttempt_ = false;
  endedBy_ = kind;
  endedAt_ = t;
  // Runs before haveScore_ is cleared, so the crash line's own score is still held against its
  // run.
  Score(t, line, "score");
  // A crash ends the run: the next one counts from nothing.
  if (!finish) haveScore_ = false;
  Progress();
}

void TraceReferee::Score(double t, const Json& line, const char* field) {
  const long long score = Integer(line, field, -1);
  // A line without the field reads as -1 and leaves the score as it was.
  if (score < 0) return;
  if (haveScore_ && score < score_)
    Fail(t, "score-fell", Format("the score fell from %lld to %lld inside a run", score_, score));
  haveScore_ = true;
  score_ = score;
}

void TraceReferee::Window(double t, const Json& line) {
  const std::string name = line.value("name", "");
  const bool visible = line.value("visible", false);
  // A name seen for the first time is entered as closed, so a close with no earlier open is
  // reported; opening twice is accepted.
  bool& open = windows_[name];
  if (!visible && !open) Fail(t, "window-unopened", name + " closed but was not open");
  open = visible;
}

std::vector<Violation> Judge(const std::vector<Json>& lines) {
  TraceReferee referee;
  for (const Json& line : lines) referee.Line(line);
  return referee.violations();
}

}  // namespace referee
